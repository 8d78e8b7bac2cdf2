#pragma once

#include <QStringList>

namespace zor {

// The questions of the FAQ window, in list order.
QStringList faqQuestions();

// The lines of the answer to question `row`; any other row (no question
// chosen) gives the single line "Wrong selection!".
QStringList faqAnswer(int row);

// The one question whose answer offers the forum and contact-form buttons.
inline constexpr int FaqProblemsRow = 3;

} // namespace zor
