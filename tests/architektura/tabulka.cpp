#include "zavislosti.h"

namespace zavislosti {

// What each node may include. The foundations (core, db) are open to every node above them;
// every area's windows know the frame, whose session they are handed. Any other edge is a
// decision: add it here only together with the build's link line that makes it possible.
const Tabulka& povolene()
{
    static const Tabulka t = {
        {QStringLiteral("core"), {}},
        {QStringLiteral("db"), {QStringLiteral("core")}},
        {QStringLiteral("ui"), {QStringLiteral("core"), QStringLiteral("db")}},

        {QStringLiteral("frame"), {QStringLiteral("core"), QStringLiteral("db")}},
        {QStringLiteral("frame/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui")}},

        {QStringLiteral("admin"), {QStringLiteral("core"), QStringLiteral("db")}},
        {QStringLiteral("admin/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                      QStringLiteral("admin")}},

        // The catalogues name the rights that govern them.
        {QStringLiteral("catalogues"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame")}},
        {QStringLiteral("catalogues/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                           QStringLiteral("catalogues")}},

        {QStringLiteral("evaluation"), {QStringLiteral("core"), QStringLiteral("db")}},
        // The scale lists select their row again by the rule of the catalogue lists.
        {QStringLiteral("evaluation/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                           QStringLiteral("evaluation"), QStringLiteral("catalogues")}},

        // The numeric-name rule of the settings.
        {QStringLiteral("workplaces"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("admin")}},
        {QStringLiteral("workplaces/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                           QStringLiteral("workplaces")}},

        // A regulation's type is a catalogue.
        {QStringLiteral("regulations"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("catalogues")}},
        {QStringLiteral("regulations/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                            QStringLiteral("regulations"), QStringLiteral("catalogues")}},

        // Both exports list a requirement's regulations as the regulations area reads them.
        {QStringLiteral("export"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("regulations")}},
        // The export window offers the workplace tree.
        {QStringLiteral("export/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                       QStringLiteral("export"), QStringLiteral("workplaces")}},

        // The save computes the risk value and writes the workplace path; the regulations of
        // the requirement are read as the regulations area lists them.
        {QStringLiteral("risk"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("evaluation"), QStringLiteral("workplaces"),
                                  QStringLiteral("regulations")}},
        {QStringLiteral("risk/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                     QStringLiteral("risk"), QStringLiteral("catalogues"), QStringLiteral("evaluation"),
                                     QStringLiteral("workplaces")}},

        {QStringLiteral("register"), {QStringLiteral("core"), QStringLiteral("db")}},
        {QStringLiteral("register/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                         QStringLiteral("register")}},

        // The conversion rebuilds the workplace paths and the risks' derived columns, and
        // asks the rights whether the user may convert.
        {QStringLiteral("conversion"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("risk"),
                                        QStringLiteral("workplaces")}},
        {QStringLiteral("conversion/ui"), {QStringLiteral("core"), QStringLiteral("db"), QStringLiteral("frame"), QStringLiteral("ui"),
                                           QStringLiteral("conversion")}},
    };
    return t;
}

// Edges that go against the table and are on their way out. Each is reported while it
// occurs; once it no longer does, the test asks for its line here to go, so that it cannot
// come back unnoticed.
const QList<Hrana>& kOdstraneni()
{
    static const QList<Hrana> h = [] {
        QList<Hrana> s;
        return s;
    }();
    return h;
}

} // namespace zavislosti
