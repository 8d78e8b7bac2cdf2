#pragma once

#include "common/ZorWindow.h"

class QPlainTextEdit;
class QPushButton;
class PictureBox;

// "Donations - Paypal": a short request to donate and the way to the home
// page, where the donation button is.
class DonationWindow : public ZorWindow {
    Q_OBJECT
public:
    DonationWindow();

    // The creation handler: removes the maximise button.
    void initialise();

    PictureBox* donateImage = nullptr;
    QPlainTextEdit* requestText = nullptr;
    QPushButton* homePageButton = nullptr; // "Donation on homepage"
    QPushButton* closeButton = nullptr;    // "Close"

    void openHomePage();
    void dismiss();
};

// The program's donation window, created and destroyed by the window set.
extern DonationWindow* donationWindow;
