#pragma once

#include "common/ZorWindow.h"

class QFrame;
class QLabel;
class QPushButton;
class PictureBox;

// "Info about ZOR-World": the artwork, the program's name and version, a short
// note, the home page as a link, and the way to the donation window.
class AboutWindow : public ZorWindow {
    Q_OBJECT
public:
    AboutWindow();
    ~AboutWindow() override;

    // The controls exist once the window's contents are built: when it is
    // first shown, or by ensureBuilt().
    PictureBox* artwork = nullptr;
    QLabel* nameLabel = nullptr;           // the program's name
    QLabel* noteLabel = nullptr;           // the note
    QLabel* versionLabel = nullptr;        // "Version " and the version text, set by the main window
    QLabel* noticeLabel = nullptr;         // the notice line
    QLabel* homePageLink = nullptr;        // the home page, a link
    QLabel* authorLabel = nullptr;         // the author
    QFrame* rule = nullptr;                // the rule
    QPushButton* okButton = nullptr;       // "OK"
    QPushButton* donationButton = nullptr; // "Donation"

    void showLinkCursor();
    void restoreCursor();
    void openHomePage();
    void dismiss();
    void openDonation();

    // True while this window has set the application-wide hand cursor.
    bool showsHandCursor() const { return m_handCursor; }

protected:
    void buildContents() override;
    void handleClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_handCursor = false;
};

// The program's about window, created and destroyed by the window set.
extern AboutWindow* aboutWindow;
