#include "Tswitchframe.h"

#include <QComboBox>
#include <QLineEdit>

Tswitchframe::Tswitchframe(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("switchframe1"));
    setFixedSize(257, 21);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(0, 0, 129, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setFocusPolicy(Qt::ClickFocus);
    ComboBox1->addItems({QStringLiteral("Dungeon 1"), QStringLiteral("Dungeon 2"), QStringLiteral("Dungeon 3"),
                         QStringLiteral("Dungeon 4"), QStringLiteral("E-Mok Island")});

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(128, 0, 129, 21);
    ComboBox2->setEditable(true);
    ComboBox2->setFocusPolicy(Qt::ClickFocus);
    ComboBox2->addItems({QStringLiteral("Narootuh"), QStringLiteral("Jook-Suh Cargo Station"),
                         QStringLiteral("Geum Oh-Mine"), QStringLiteral("Pub of the Giant Bird"),
                         QStringLiteral("Temporary Fort"), QStringLiteral("City of Priest")});
    resetTexts();
}

void Tswitchframe::resetTexts()
{
    const QSignalBlocker block1(ComboBox1);
    const QSignalBlocker block2(ComboBox2);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("Dungeons"));
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QStringLiteral("Towns"));
}

void Tswitchframe::ComboBox1Change()
{
}

void Tswitchframe::ComboBox2Change()
{
}
