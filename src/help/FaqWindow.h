#pragma once

#include "common/ZorWindow.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Answers on questions": five fixed questions; choosing one shows its
// answer. The window follows its visible controls: at first only the list and
// the Close button, the answer area appears with the first answer.
class FaqWindow : public ZorWindow {
    Q_OBJECT
public:
    FaqWindow();

    // The controls exist once the window's contents are built: when it is
    // first shown, by showAnswer(), or by ensureBuilt().
    QListWidget* questionList = nullptr;
    QLabel* arrowLabel = nullptr;         // the arrow from the list to the answer
    QPlainTextEdit* answerText = nullptr; // the answer
    QPushButton* closeButton = nullptr;   // "Close"
    QPushButton* forumButton = nullptr;   // "To the forum"
    QPushButton* contactButton = nullptr; // "To the contact form"

    void showAnswer();
    void dismiss();
    void openForum();
    void openContactForm();

protected:
    void buildContents() override;
    void handleClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program's FAQ window, created and destroyed by the window set.
extern FaqWindow* faqWindow;
