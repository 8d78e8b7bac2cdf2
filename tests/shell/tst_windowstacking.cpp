// How the program follows the order in which its windows lie on the desktop:
// showing, raising, activating and a click bring a window to the top.

#include "shell/WindowStacking.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <array>

// Puts three real widgets through scripted steps and checks the order that the heights from
// WindowStacking give them. A data row holds steps such as "raise a", a verb and the letter of a
// window, and the letters expected from bottom to top. The test tracks all three windows before
// the first is shown, runs the steps in turn, leaves out what is hidden at the end, sorts the rest
// by height and joins their letters.
class TestWindowStacking : public QObject {
    Q_OBJECT
private slots:
    void windowsComeToTheTop_data();
    void windowsComeToTheTop();
};

void TestWindowStacking::windowsComeToTheTop_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("bottomToTop");
    QTest::newRow("shown last lies on top") << QStringList{"show a", "show b", "show c"} << "a b c";
    QTest::newRow("raised") << QStringList{"show a", "show b", "show c", "raise a"} << "b c a";
    QTest::newRow("activated") << QStringList{"show a", "show b", "show c", "activate b"} << "a c b";
    QTest::newRow("clicked into") << QStringList{"show a", "show b", "show c", "click a"} << "b c a";
    QTest::newRow("hidden and shown again")
        << QStringList{"show a", "show b", "show c", "hide a", "show a"} << "b c a";
    QTest::newRow("hidden") << QStringList{"show a", "show b", "show c", "hide b"} << "a c";
}

void TestWindowStacking::windowsComeToTheTop()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, bottomToTop);
    std::array<QWidget, 3> windows;
    // Declared after the windows, so it is destroyed before the widgets whose addresses it was
    // given.
    WindowStacking stacking;
    const QString names = QStringLiteral("abc");
    for (int i = 0; i < 3; ++i) {
        windows[i].resize(100, 100);
        windows[i].setWindowTitle(names.mid(i, 1));
        stacking.track(&windows[i]);
    }
    for (const QString& step : steps) {
        // The last character picks the window: "raise c" ends in 'c', which is index 2 in "abc".
        QWidget& window = windows[names.indexOf(step.back())];
        if (step.startsWith(QLatin1String("show"))) {
            window.show();
            // The window system may show a window with a delay; waiting here keeps the next step
            // from overtaking this one.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        } else if (step.startsWith(QLatin1String("hide"))) {
            window.hide();
        } else if (step.startsWith(QLatin1String("raise"))) {
            window.raise();
        } else if (step.startsWith(QLatin1String("activate"))) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        } else {
            // As the platform delivers a click: to the window, whichever
            // control lies under the pointer.
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        }
    }
    QList<int> shown;
    // A hidden window has no place in the expected order: "hide b" leaves 0 and 2, hence "a c".
    for (int i = 0; i < 3; ++i)
        if (windows[i].isVisible()) shown << i;
    // Heights are only compared with each other, so their actual values do not matter; the lowest
    // comes first.
    std::sort(shown.begin(), shown.end(),
              [&](int a, int b) { return stacking.height(&windows[a]) < stacking.height(&windows[b]); });
    QStringList order;
    for (int i : shown)
        order << names.mid(i, 1);
    QCOMPARE(order.join(u' '), bottomToTop);
}

QTEST_MAIN(TestWindowStacking)
#include "tst_windowstacking.moc"
