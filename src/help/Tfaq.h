#pragma once

#include "shell/ZorWindow.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Answers on questions": five fixed questions; choosing one shows its
// answer. The window follows its visible controls: at first only the list and
// the Close button, the answer area appears with the first answer.
class Tfaq : public ZorWindow {
    Q_OBJECT
public:
    Tfaq();

    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;            // the arrow from the list to the answer
    QPlainTextEdit* Memo1 = nullptr;     // the answer
    QPushButton* SpeedButton1 = nullptr; // "Close"
    QPushButton* SpeedButton2 = nullptr; // "To the forum"
    QPushButton* SpeedButton3 = nullptr; // "To the contact form"

    void ListBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

protected:
    void FormClose() override;
};
