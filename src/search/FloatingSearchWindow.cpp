/*
 * Builds a tool window from a search panel and a find box and connects them. Clicks on the panel's
 * radio groups go back to slots of the same panel, the presenter is given the panel to show its
 * results, and an entry chosen in the find box leaves the window as found().
 */
#include "FloatingSearchWindow.h"

#include "FindBox.h"
#include "SearchPanel.h"
#include "SpawnPresenter.h"

FloatingSearchWindow::FloatingSearchWindow(SearchCategory& category, const GameData& data,
                                           const FindIndex& findIndex, SpawnPresenter& presenter,
                                           Prompts& prompts)
    : ZorWindow(Frame::Tool, prompts)
{
    setObjectName(QStringLiteral("Filter"));
    setWindowTitle(QStringLiteral("Filter"));
    // The panel fills the window as it always has; the find box has a row of
    // its own below it.
    setClientSize(433, 426);
    m_searchPanel = new SearchPanel(SearchPanel::Host::FloatingWindow, category, data, client());
    m_searchPanel->move(0, 0);
    connect(m_searchPanel, &SearchPanel::categoryClicked, m_searchPanel, &SearchPanel::chooseCategory);
    // The panel makes this connection itself only for Host::MainWindow; made in both places, it
    // would list each group twice.
    connect(m_searchPanel, &SearchPanel::groupClicked, m_searchPanel, &SearchPanel::listGroup);
    presenter.showResultsOf(m_searchPanel);

    m_findBox = new FindBox(findIndex, client());
    // The panel is 390 high, so the box starts 6 pixels below it and ends 4 above the window's
    // lower edge.
    m_findBox->setGeometry(4, 396, 425, 26);
    connect(m_findBox, &FindBox::chosen, this, &FloatingSearchWindow::found);
}

void FloatingSearchWindow::focusFindBox()
{
    m_findBox->focusForFinding();
}
