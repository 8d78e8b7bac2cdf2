#pragma once

#include "common/ZorWindow.h"

#include <memory>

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
    explicit FaqWindow(Prompts& prompts);

    void showAnswer();
    void dismiss();
    void openForum();
    void openContactForm();

protected:
    void buildContents() override;
    void handleClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls, built the first time they are needed.
    struct Contents {
        QListWidget* questionList = nullptr;
        QLabel* arrowLabel = nullptr;         // the arrow from the list to the answer
        QPlainTextEdit* answerText = nullptr; // the answer
        QPushButton* forumButton = nullptr;   // "To the forum"
        QPushButton* contactButton = nullptr; // "To the contact form"
    };
    Contents& contents();

    std::unique_ptr<Contents> m_contents;
};
