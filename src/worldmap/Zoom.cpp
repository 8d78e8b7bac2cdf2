/*
 * Keeps one zoom factor between the whole-map step and 200 % and announces each change of it
 * through changed(). Stepping and resetting end in setFactor, which clamps, leaves whole-map mode
 * and emits only when the factor really differs. While whole-map mode is on, setWholeFactor moves
 * the factor itself instead, so the mode survives a change of the view's size.
 */
#include "Zoom.h"

#include <algorithm>
#include <cmath>

namespace {
const double FixedSteps[] = {0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0, 1.25, 1.5, 2.0};
// Steps closer than this count as the same.
constexpr double Nearby = 0.02;
} // namespace

Zoom::Zoom(QObject* parent)
    : QObject(parent)
{}

void Zoom::setWholeFactor(double factor)
{
    m_wholeFactor = std::clamp(factor, Smallest, 1.0);
    if (m_whole) {
        if (m_factor != m_wholeFactor) {
            m_factor = m_wholeFactor;
            emit changed(m_factor);
        }
    } else if (m_factor < m_wholeFactor) {
        setFactor(m_wholeFactor);
    }
}

QList<double> Zoom::steps() const
{
    QList<double> steps{m_wholeFactor};
    // A fixed step within 0.02 of the whole map is dropped: with the whole map at 0.49, 0.5 goes
    // and the next step is 2/3.
    for (double step : FixedSteps)
        if (step > m_wholeFactor + Nearby) steps.append(step);
    return steps;
}

double Zoom::stepIn() const
{
    for (double step : steps())
        if (step > m_factor + 1e-9) return step;
    return Largest;
}

double Zoom::stepOut() const
{
    const QList<double> all = steps();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (*it < m_factor - 1e-9) return *it;
    return m_wholeFactor;
}

bool Zoom::setFactor(double factor)
{
    factor = std::clamp(factor, m_wholeFactor, Largest);
    m_whole = false;
    if (factor == m_factor) return false;
    m_factor = factor;
    emit changed(m_factor);
    return true;
}

void Zoom::zoomOut()
{
    // Stepping down onto the whole map keeps the whole map in view when the
    // view's size changes later.
    const double next = stepOut();
    if (next == m_wholeFactor && m_wholeFactor < 1.0)
        showWhole();
    else
        setFactor(next);
}

void Zoom::showWhole()
{
    // setFactor clears m_whole, so the flag has to be set after it.
    setFactor(m_wholeFactor);
    m_whole = m_wholeFactor < 1.0;
}

int Zoom::addWheelTurn(int angleDelta)
{
    // Turning back the other way starts afresh.
    if ((angleDelta > 0) != (m_wheelRemainder > 0)) m_wheelRemainder = 0;
    m_wheelRemainder += angleDelta;
    // Division rounds toward zero, so the rest keeps its sign: turns of 50, 50 and 50 give 0, 0
    // and 1 notches and leave 30.
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    return notches;
}

QString Zoom::text() const
{
    return QStringLiteral("Zoom %1%").arg(qRound(m_factor * 100));
}

QList<QKeySequence> Zoom::inKeys()
{
    return {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))};
}

QList<QKeySequence> Zoom::outKeys()
{
    return {QKeySequence(QStringLiteral("Ctrl+-"))};
}

QList<QKeySequence> Zoom::resetKeys()
{
    return {QKeySequence(QStringLiteral("Ctrl+0"))};
}
