#include "ui/klavesyseznamu.h"

#include "ui/filtraplikace.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>

namespace {

class KlavesySeznamu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int klavesa = static_cast<QKeyEvent*>(e)->key();
        if (klavesa != Qt::Key_Down && klavesa != Qt::Key_Up)
            return false;
        auto* seznam = qobject_cast<QListView*>(o);
        QItemSelectionModel* vyber = seznam ? seznam->selectionModel() : nullptr;
        if (vyber && !vyber->hasSelection())
            vyber->clearCurrentIndex();
        return false;
    }
};

} // namespace

void nastavKlavesySeznamu(QApplication& aplikace)
{
    instalujJednou<KlavesySeznamu>(aplikace);
}
