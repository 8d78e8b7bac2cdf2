#pragma once

#include "shell/ZorWindow.h"

class QPlainTextEdit;
class QPushButton;
class PictureBox;

// "Donations - Paypal": a short request to donate and the way to the home
// page, where the donation button is.
class TSpenden : public ZorWindow {
    Q_OBJECT
public:
    TSpenden();

    // The creation handler: removes the maximise button.
    void FormCreate();

    PictureBox* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Donation on homepage"
    QPushButton* SpeedButton2 = nullptr; // "Close"

    void SpeedButton1Click();
    void SpeedButton2Click();
};
