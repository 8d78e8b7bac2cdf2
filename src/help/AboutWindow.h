#pragma once

#include "common/ZorWindow.h"

#include <memory>

class QLabel;

// "Info about ZOR-World": the artwork, the program's name and version, a short
// note, the home page as a link, and the way to the donation window.
class AboutWindow : public ZorWindow {
    Q_OBJECT
public:
    explicit AboutWindow(Prompts& prompts);
    ~AboutWindow() override;

    // The version line, "Version " and the version text.
    void setVersionText(const QString& text);

    void showLinkCursor();
    void restoreCursor();
    void openHomePage();
    void dismiss();
    void openDonation();

    // True while this window has set the application-wide hand cursor.
    bool showsHandCursor() const { return m_handCursor; }

signals:
    // The player asked for the donation window (the window closes itself).
    void donationRequested();

protected:
    void buildContents() override;
    void handleClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls the window changes once they are built (the picture, the
    // other texts and the buttons are built with them, and stay as built).
    struct Contents {
        QLabel* versionLabel = nullptr; // "Version " and the version text
        QLabel* homePageLink = nullptr; // the home page, a link
    };
    Contents& contents();

    std::unique_ptr<Contents> m_contents;
    bool m_handCursor = false;
};
