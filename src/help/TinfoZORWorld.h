#pragma once

#include "shell/ZorWindow.h"

class QFrame;
class QLabel;
class QPushButton;
class PictureBox;

// "Info about ZOR-World": the artwork, the program's name and version, a short
// note, the home page as a link, and the way to the donation window.
class TinfoZORWorld : public ZorWindow {
    Q_OBJECT
public:
    TinfoZORWorld();
    ~TinfoZORWorld() override;

    PictureBox* Image1 = nullptr;
    QLabel* Label4 = nullptr;            // the program's name
    QLabel* Label3 = nullptr;            // the note
    QLabel* Label1 = nullptr;            // "Version " and the version text, set by the main window
    QLabel* Label5 = nullptr;            // the notice line
    QLabel* Label6 = nullptr;            // the home page, a link
    QLabel* Label2 = nullptr;            // the author
    QFrame* Shape1 = nullptr;            // the rule
    QPushButton* SpeedButton1 = nullptr; // "OK"
    QPushButton* SpeedButton2 = nullptr; // "Donation"

    void Label6MouseMove();
    void FormMouseMove();
    void Label6Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // True while this window has set the application-wide hand cursor.
    bool showsHandCursor() const { return m_handCursor; }

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_handCursor = false;
};
