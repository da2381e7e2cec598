#include "ui/vyberovepole.h"

#include "ui/jenzeseznamu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The text field of an editable choice box. The box takes the end of an edit (the focus
// leaving the field, Enter) for a pick of the entry whose text the field holds, and reports
// it as one; the field keeps the end of its edits to itself, so that only a pick is a pick.
class TextVyberu : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        const QSignalBlocker ticho(this);
        QLineEdit::focusOutEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        const QSignalBlocker ticho(this);
        QLineEdit::keyPressEvent(e);
    }
};

// The box shows `text`, which is not its current entry's: it keeps the text, and no entry is
// current. Nobody is told: neither the text nor a pick changed.
void bezPolozky(QComboBox* vyber, const QString& text)
{
    QLineEdit* pole = vyber->lineEdit();
    const int kurzor = pole->cursorPosition();
    const QSignalBlocker ticho(vyber);
    const QSignalBlocker tichePole(pole);
    vyber->setCurrentIndex(-1);
    if (pole->text() != text) {
        pole->setText(text);
        pole->setCursorPosition(kurzor);
    }
}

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

} // namespace

void upravitelnyVyber(QComboBox* vyber)
{
    vyber->setLineEdit(new TextVyberu(vyber));
    vyber->setInsertPolicy(QComboBox::NoInsert);
    vyber->setCompleter(nullptr);
    QObject::connect(vyber->lineEdit(), &QLineEdit::textChanged, vyber, [vyber](const QString& text) {
        const int i = vyber->currentIndex();
        if (i >= 0 && vyber->itemText(i) != text)
            bezPolozky(vyber, text);
    });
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

// A locked box drops the keys that pick an entry (its list does not open at all); the others
// reach its read-only text (moving the cursor, selecting, copying) or move the focus on.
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
