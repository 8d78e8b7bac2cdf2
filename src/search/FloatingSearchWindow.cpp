#include "FloatingSearchWindow.h"

#include "SearchPanel.h"
#include "SpawnPresenter.h"

FloatingSearchWindow::FloatingSearchWindow(SearchCategory& category, const GameData& data,
                                           SpawnPresenter& presenter, Prompts& prompts)
    : ZorWindow(Frame::Tool, prompts)
{
    setObjectName(QStringLiteral("Filter"));
    setWindowTitle(QStringLiteral("Filter"));
    setClientSize(433, 390);
    m_searchPanel = new SearchPanel(SearchPanel::Host::FloatingWindow, category, data, client());
    m_searchPanel->move(0, 0);
    connect(m_searchPanel, &SearchPanel::categoryClicked, m_searchPanel, &SearchPanel::chooseCategory);
    connect(m_searchPanel, &SearchPanel::groupClicked, m_searchPanel, &SearchPanel::listGroup);
    presenter.showResultsOf(m_searchPanel);
}
