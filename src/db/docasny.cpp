#include "db/docasny.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kdb {

QString vzorDocasneho(const QString& cil)
{
    const QFileInfo info(cil);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".kalvem-XXXXXX");
}

bool jeDocasny(const QString& jmeno)
{
    static const QRegularExpression vzor(QStringLiteral("^\\..+\\.kalvem-[A-Za-z0-9]{6}$"));
    return vzor.match(jmeno).hasMatch();
}

} // namespace kdb
