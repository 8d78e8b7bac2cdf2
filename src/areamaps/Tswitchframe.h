#pragma once

#include <QFrame>

class QComboBox;

// The map switcher at the top of every area map window: one box for the
// dungeons and the island, one for the towns.
class Tswitchframe : public QFrame {
    Q_OBJECT
public:
    explicit Tswitchframe(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;

    // Puts the idle texts "Dungeons" and "Towns" back.
    void resetTexts();

signals:
    // The text of a box changed, by a choice from the list or by typing.
    void comboBox1Changed();
    void comboBox2Changed();

public slots:
    void ComboBox1Change();
    void ComboBox2Change();
};
