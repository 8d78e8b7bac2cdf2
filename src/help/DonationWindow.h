#pragma once

#include "common/ZorWindow.h"

// "Donations - Paypal": a short request to donate and the way to the home
// page, where the donation button is.
class DonationWindow : public ZorWindow {
    Q_OBJECT
public:
    explicit DonationWindow(Prompts& prompts);

    // The creation handler: removes the maximise button.
    void initialise();

    void openHomePage();
    void dismiss();
};
