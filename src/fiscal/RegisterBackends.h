#pragma once

#include "FiscalRegister.h"

#include <QString>
#include <functional>
#include <memory>

// Where a register's backend is chosen. The register families of the settings
// (FR_Type 1 "ШТРИХ-М", 2 "АТОЛ") are served by the device backend added for
// the family; a family without one is served by the register emulator, which
// says so in its name and on every copy it prints.
class RegisterBackends
{
public:
    // What a backend is made from: the family, the tape's width and the
    // folder where a backend keeps its files (the emulator's state and journal).
    struct Place
    {
        int frType = 1;
        int paperWidth = 36;
        QString folder;
    };
    using Factory = std::function<std::unique_ptr<FiscalRegister>(const Place &)>;

    // A device backend for a family, for the rest of the program's run.
    static void add(int frType, Factory factory);
    static void remove(int frType);

    // A new register for one operation.
    static std::unique_ptr<FiscalRegister> make(const Place &place);

    // ~/KALMIRA_DATA/fiscal: beside the local database.
    static QString defaultFolder();

    static QString familyName(int frType);
};
