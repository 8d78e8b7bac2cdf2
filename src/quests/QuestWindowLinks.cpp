// The quest analysis window's quest panel beyond its boxes: the quoted names
// of the steps that lead to a monster, NPC or item, the mark of the next
// step, and the line that says why an event quest is locked.

#include "quests/QuestWindow.h"

#include "gamedata/QuestDatabase.h"
#include "quests/StepLinkButton.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The boxes a range of a step text covers, one per line, in the coordinates
// of the step box's viewport, cut to what the viewport shows.
QList<QRect> textBoxes(QPlainTextEdit* stepText, int start, int end)
{
    QList<QRect> boxes;
    QTextDocument* document = stepText->document();
    const QRect visible = stepText->viewport()->rect();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        // A block is laid out when it is first drawn; its names are placed
        // before that.
        if (auto* documentLayout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout()))
            documentLayout->ensureBlockLayout(block);
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0) continue;
        const int first = std::max(start, block.position()) - block.position();
        const int last = std::min(end, block.position() + block.length() - 1) - block.position();
        // Where the block lies in the viewport: the cursor's place at the
        // range's start less its place in the block's own layout.
        QTextCursor cursor(document);
        cursor.setPosition(block.position() + first);
        const QTextLine firstLine = layout->lineForTextPosition(first);
        const QPointF offset = QPointF(stepText->cursorRect(cursor).topLeft()) -
                               QPointF(firstLine.cursorToX(first), firstLine.y());
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = std::max(first, line.textStart());
            const int to = std::min(last, line.textStart() + line.textLength());
            if (from >= to) continue;
            QRectF box(QPointF(line.cursorToX(from), line.y()),
                       QPointF(line.cursorToX(to), line.y() + line.height()));
            const QRect shown = box.translated(offset).toAlignedRect() & visible;
            if (!shown.isEmpty()) boxes.append(shown);
        }
    }
    return boxes;
}

} // namespace

void QuestWindow::showStepTexts(const QuestTextRecord& text)
{
    Contents& c = contents();
    QTextCharFormat linkFormat;
    linkFormat.setForeground(palette().color(QPalette::Link));
    linkFormat.setFontUnderline(true);
    for (int k = 1; k <= StepBoxes::Count; ++k) {
        QPlainTextEdit* stepText = c.stepTexts[k - 1];
        qDeleteAll(c.stepLinks[k - 1]);
        c.stepLinks[k - 1].clear();
        stepText->setPlainText(text.step(k));

        // The box draws the names, the buttons over them take the clicks.
        QCheckBox* box = c.stepBoxes[k - 1];
        // Only a widget that takes the focus can have one placed after it.
        QWidget* before = box->previousInFocusChain();
        while (before->focusPolicy() == Qt::NoFocus)
            before = before->previousInFocusChain();
        for (const QuestLink& link : findQuestLinks(text.step(k), m_linkNames)) {
            QTextCursor cursor(stepText->document());
            cursor.setPosition(int(link.start));
            cursor.setPosition(int(link.start + link.length), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(linkFormat);

            auto* button = new StepLinkButton(link, c.questPanel);
            connect(button, &StepLinkButton::clicked, this,
                    [this, link] { emit linkFollowed(link.kind, link.name); });
            // Tab visits a step's names before its box.
            setTabOrder(before, button);
            before = button;
            c.stepLinks[k - 1].append(button);
        }
    }
    placeStepLinks();
}

void QuestWindow::placeStepLinks()
{
    Contents& c = contents();
    for (int k = 1; k <= StepBoxes::Count; ++k) {
        QPlainTextEdit* stepText = c.stepTexts[k - 1];
        const QPoint origin = stepText->viewport()->mapTo(c.questPanel, QPoint(0, 0));
        for (StepLinkButton* button : std::as_const(c.stepLinks[k - 1])) {
            const QuestLink& link = button->link();
            QList<QRect> boxes = textBoxes(stepText, int(link.start), int(link.start + link.length));
            for (QRect& box : boxes)
                box.translate(origin);
            button->place(boxes);
            button->raise();
        }
    }
}

bool QuestWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A step box that changes size or scrolls moves its names.
    if (isBuilt() && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                      event->type() == QEvent::LayoutRequest)) {
        for (QPlainTextEdit* stepText : std::as_const(m_contents->stepTexts))
            if (watched == stepText->viewport()) placeStepLinks();
    }
    return ZorWindow::eventFilter(watched, event);
}

void QuestWindow::watchStepText(QPlainTextEdit* stepText)
{
    stepText->viewport()->installEventFilter(this);
    connect(stepText->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeStepLinks(); });
    connect(stepText->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { placeStepLinks(); });
}

void QuestWindow::showNextStepMark()
{
    Contents& c = contents();
    const std::optional<int> next = c.applyButton->isEnabled() ? nextStepBox(m_appliedBoxes) : std::nullopt;
    if (!next) {
        c.nextStepMark->hide();
        return;
    }
    const QPlainTextEdit* stepText = c.stepTexts[*next - 1];
    c.nextStepMark->move(stepText->x() - c.nextStepMark->width() - 6,
                         stepText->y() + (stepText->height() - c.nextStepMark->height()) / 2);
    c.nextStepMark->setToolTip(QStringLiteral("Step %1 is next").arg(*next));
    c.nextStepMark->setAccessibleDescription(c.nextStepMark->toolTip());
    c.nextStepMark->show();
}

void QuestWindow::showLockReason(int record, bool orderLocked)
{
    Contents& c = contents();
    if (!orderLocked) {
        c.lockReason->hide();
        return;
    }
    // The quest before this one in the event list is the one to finish.
    c.lockReason->setText(QStringLiteral("Finish Event Quest %1 first.").arg(record - NormalQuestCount - 1));
    c.lockReason->adjustSize();
    c.lockReason->show();
}
