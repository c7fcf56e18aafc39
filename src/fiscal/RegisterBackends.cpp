/*
 * Keeps a process-wide table of register factories keyed by family, and builds a register for each
 * operation from it. When a family has no factory, or its factory returns null, the register
 * emulator is built instead, in the given folder or the default one beside the local database.
 */
#include "RegisterBackends.h"

#include "RegisterEmulator.h"
#include "shell/LocalDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

QHash<int, RegisterBackends::Factory> &devices()
{
    static QHash<int, RegisterBackends::Factory> table;
    return table;
}

} // namespace

void RegisterBackends::add(int frType, Factory factory)
{
    devices().insert(frType, std::move(factory));
}

void RegisterBackends::remove(int frType)
{
    devices().remove(frType);
}

std::unique_ptr<FiscalRegister> RegisterBackends::make(const Place &place)
{
    // A factory that returns null falls through to the emulator, just as a missing one does.
    if (const Factory factory = devices().value(place.frType)) {
        if (std::unique_ptr<FiscalRegister> device = factory(place))
            return device;
    }
    return std::make_unique<RegisterEmulator>(place.folder.isEmpty() ? defaultFolder() : place.folder, place.paperWidth);
}

QString RegisterBackends::defaultFolder()
{
    return QDir(QFileInfo(LocalDatabase::defaultPath()).absolutePath()).filePath(QStringLiteral("fiscal"));
}

QString RegisterBackends::familyName(int frType)
{
    // Every family other than 2, including unknown ones, gets the first name.
    return frType == 2 ? QStringLiteral("АТОЛ") : QStringLiteral("ШТРИХ-М");
}
