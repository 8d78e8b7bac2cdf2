#include "FloatingSearchWindow.h"

#include "SearchPanel.h"

FloatingSearchWindow* floatingSearchWindow = nullptr;

FloatingSearchWindow::FloatingSearchWindow()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("Filter"));
    setWindowTitle(QStringLiteral("Filter"));
    setClientSize(433, 390);
    searchPanel = new SearchPanel(SearchPanel::Host::FloatingWindow, client());
    searchPanel->move(0, 0);
    connect(searchPanel, &SearchPanel::categoryClicked, searchPanel, &SearchPanel::chooseCategory);
    connect(searchPanel, &SearchPanel::groupClicked, searchPanel, &SearchPanel::listGroup);
}
