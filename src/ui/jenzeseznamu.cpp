#include "ui/jenzeseznamu.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

void vyprazdni(QComboBox* vyber)
{
    vyber->setCurrentIndex(-1);
    vyber->setEditText(QString());
}

// Delete and Backspace empty the box also where they would change nothing (the cursor at
// the end or at the start of the text): the user means to take the entry back.
class Mazani : public QObject {
public:
    Mazani(QComboBox* vyber, std::function<bool()> plati)
        : QObject(vyber)
        , m_vyber(vyber)
        , m_plati(std::move(plati))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || m_vyber->lineEdit()->isReadOnly() || (m_plati && !m_plati()))
            return false;
        const int klavesa = static_cast<QKeyEvent*>(e)->key();
        if (klavesa != Qt::Key_Delete && klavesa != Qt::Key_Backspace)
            return false;
        vyprazdni(m_vyber);
        return true;
    }

private:
    QComboBox* m_vyber;
    std::function<bool()> m_plati;
};

} // namespace

void jenZeSeznamu(QComboBox* vyber, std::function<bool()> plati)
{
    QLineEdit* pole = vyber->lineEdit();
    // The keys reach the box, which hands them on to its text field; an input method or a
    // test may send them to the text field itself.
    auto* mazani = new Mazani(vyber, plati);
    vyber->installEventFilter(mazani);
    pole->installEventFilter(mazani);
    // textEdited comes only from a change by hand, never from a text the window puts in.
    QObject::connect(pole, &QLineEdit::textEdited, vyber, [vyber, plati] {
        if (!plati || plati())
            vyprazdni(vyber);
    });
}
