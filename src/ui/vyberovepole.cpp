#include "ui/vyberovepole.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace {

// The text field of an editable choice box, and the one place that decides the box's current
// entry when its text changes:
// - a change by hand in a box that takes only its list (jenZeSeznamu) empties the box, with
//   no entry current;
// - any other change to a text that is not the current entry's leaves no entry current and
//   keeps the text, with the cursor where it was.
// A change by hand is one the field reports as edited (its textEdited comes just before its
// textChanged), or Delete or Backspace in a box that takes only its list, which empty it also
// where they would delete nothing: the user means to take the entry back. The changes the
// decision makes itself leave nothing more to decide: the box then has no current entry.
//
// The box takes the end of an edit (the focus leaving the field, Enter) for a pick of the
// entry whose text the field holds, and reports it as one; the field keeps the end of its
// edits to itself, so that only a pick is a pick.
class TextVyberu : public QLineEdit {
public:
    explicit TextVyberu(QComboBox* vyber)
        : QLineEdit(vyber)
        , m_vyber(vyber)
    {
    }

    // Called once the box has the field: the box passes each text on as its own
    // (editTextChanged) first, so that what the decision changes is the last the box reports.
    void sleduj()
    {
        connect(this, &QLineEdit::textEdited, this, [this] { m_rucne = true; });
        connect(this, &QLineEdit::textChanged, this, [this] { urciPolozku(std::exchange(m_rucne, false)); });
    }

    void jenZeSeznamu(std::function<bool()> plati)
    {
        m_jenZeSeznamu = plati ? std::move(plati) : [] { return true; };
    }

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        const QSignalBlocker ticho(this);
        QLineEdit::focusOutEvent(e);
    }
    // The keys that reach the box come here too: the box hands them on to its field.
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const QSignalBlocker ticho(this);
            QLineEdit::keyPressEvent(e);
            return;
        }
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (vyprazdnujeRucniZmenu()) {
                urciPolozku(true);
                return;
            }
            break;
        default:
            break;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    bool vyprazdnujeRucniZmenu() const { return m_jenZeSeznamu && !isReadOnly() && m_jenZeSeznamu(); }

    void urciPolozku(bool rucne)
    {
        if (rucne && vyprazdnujeRucniZmenu()) {
            m_vyber->setCurrentIndex(-1);
            m_vyber->setEditText(QString());
            return;
        }
        const int i = m_vyber->currentIndex();
        if (i >= 0 && m_vyber->itemText(i) != text()) {
            // The box shows a text that is not its current entry's: it keeps the text, and no
            // entry is current. Nobody is told: neither the text nor a pick changed.
            const QString text = this->text();
            const int kurzor = cursorPosition();
            const QSignalBlocker ticho(m_vyber);
            const QSignalBlocker tichePole(this);
            m_vyber->setCurrentIndex(-1);
            if (this->text() != text) {
                setText(text);
                setCursorPosition(kurzor);
            }
        }
    }

    QComboBox* m_vyber;
    std::function<bool()> m_jenZeSeznamu; // empty: the box keeps what is typed
    bool m_rucne = false;
};

bool vybiraPolozku(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

TextVyberu* textVyberu(QComboBox* vyber)
{
    if (auto* pole = dynamic_cast<TextVyberu*>(vyber->lineEdit()))
        return pole;
    upravitelnyVyber(vyber);
    return static_cast<TextVyberu*>(vyber->lineEdit());
}

} // namespace

void upravitelnyVyber(QComboBox* vyber)
{
    auto* pole = new TextVyberu(vyber);
    vyber->setLineEdit(pole);
    pole->sleduj();
    vyber->setInsertPolicy(QComboBox::NoInsert);
    vyber->setCompleter(nullptr);
}

void jenZeSeznamu(QComboBox* vyber, std::function<bool()> plati)
{
    textVyberu(vyber)->jenZeSeznamu(std::move(plati));
}

VyberovePole::VyberovePole(QWidget* parent, std::function<bool()> plati)
    : QComboBox(parent)
{
    upravitelnyVyber(this);
    jenZeSeznamu(this, std::move(plati));
}

void VyberovePole::setZamceno(bool zamceno)
{
    m_zamceno = zamceno;
    // Read-only, the text can still be selected and copied, and typing does not empty it.
    lineEdit()->setReadOnly(zamceno);
}

void VyberovePole::showPopup()
{
    if (!m_zamceno)
        QComboBox::showPopup();
}

// A locked box takes the keys that pick an entry and does nothing with them (its list does not
// open at all), so that they do not reach the windows behind it either, where they would
// scroll; the others reach its read-only text (moving the cursor, selecting, copying) or move
// the focus on.
void VyberovePole::keyPressEvent(QKeyEvent* e)
{
    if (m_zamceno && vybiraPolozku(e)) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void VyberovePole::wheelEvent(QWheelEvent* e)
{
    if (!m_zamceno)
        QComboBox::wheelEvent(e);
}
