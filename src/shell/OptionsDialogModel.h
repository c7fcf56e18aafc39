#pragma once

#include "ApplicationOptions.h"

#include <QString>
#include <optional>

// What the workstation settings dialog decides, apart from the window: what
// the controls show for a set of options, whether what the user typed can be
// taken, and how it is taken back.
class OptionsDialogModel
{
public:
    enum Page { ConnectionPage = 0, FiscalPage = 1, LanguagePage = 2, OtherPage = 3 };

    // The dialog's controls as values. Numbers typed into edits stay text
    // until they are validated.
    struct Values
    {
        int connectKind = 1;
        QString localDBName;
        bool autoBackup = true;
        bool deleteOldBackups = true;
        QString deleteOldBackupsDays;
        QString lanServer;
        QString lanFilename;
        QString lanLogin;
        QString lanPassword; // what the password dialog gave, else the stored one
        QString intServer;
        QString intFilename;
        QString intLogin;
        QString intPassword;
        QString defaultUserName;
        QString defaultPassword;
        bool autoConnect = true;

        int frTypeIndex = 0; // 0 "ШТРИХ-М", 1 "АТОЛ"
        bool menuVisible = false;
        bool afterPrintCheckSaveNClose = false;
        bool prohibRepCheck = false;
        QString paperWidth;
        int tovarNameStrCount = 2;

        int languageId = 1;

        int sortPostavIndex = 0; // 0 "Код", 1 "Наименование"
        int sortPokupIndex = 0;
        int sortCagentIndex = 0;
        bool gotoEnter = false;
        bool showId = false;
        bool showPicture = true;
    };

    // A value that cannot be taken: the control (by objectName), its page and
    // what the user is told.
    struct Problem
    {
        QString control;
        Page page = ConnectionPage;
        QString message;
    };

    static Values fromOptions(const TMyApplicationOptionsState &options);
    // The first value that cannot be taken, checked before anything changes.
    static std::optional<Problem> validate(const Values &values);
    // Takes validated values into options and derives the connection values.
    static void apply(const Values &values, TMyApplicationOptionsState &options);

    static QString sortField(int index); // 0 "ID", otherwise "NAME"
    static int sortIndex(const QString &field);
    static QString masked(const QString &password); // one "*" per character
    static QString helpTopic(int page);             // empty: the page has none
    static bool localOnlyControlsEnabled(int connectKind) { return connectKind == 1; }

    static constexpr int MinTovarNameStrCount = 1;
    static constexpr int MaxTovarNameStrCount = 6;
};
