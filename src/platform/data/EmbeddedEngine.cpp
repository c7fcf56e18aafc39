#include "EmbeddedEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString PrepareEmbeddedEngine()
{
    static const QString folder = []() {
        if (qEnvironmentVariableIsSet("FIREBIRD"))
            return qEnvironmentVariable("FIREBIRD");
        // The lock folder stays Firebird's own (/tmp/firebird unless FIREBIRD_LOCK
        // says otherwise): every process that opens a file must share its lock
        // table, our programs and Firebird's tools alike, or the file is damaged.
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/firebird");
        if (!QFileInfo::exists(shipped + QStringLiteral("/firebird.conf")))
            return QString();
        qputenv("FIREBIRD", QFile::encodeName(shipped));
        return shipped;
    }();
    return folder;
}
