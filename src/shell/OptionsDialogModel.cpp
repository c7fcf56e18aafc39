/*
 * Converts between the stored workstation options and the plain values the settings dialog shows.
 * fromOptions maps stored codes to combo indexes and numbers to edit text. validate checks the
 * typed numbers against the numberFields table. apply writes the values back and then derives the
 * connection parameters. apply converts the number texts without checking them, so it belongs
 * after a validate call that returned nothing.
 */
#include "OptionsDialogModel.h"

namespace {
// A whole number in [minimum, maximum] typed into an edit.
std::optional<int> wholeNumber(const QString &text, int minimum, int maximum)
{
    // Surrounding spaces are ignored, so " 30 " gives 30. "3.5", "30a" or an empty edit fail the
    // conversion and give nullopt, as does any number outside the inclusive range.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

struct NumberField
{
    // Pointer to the Values member that holds this field's text, so one loop in validate can read
    // every listed field.
    QString OptionsDialogModel::Values::*text;
    const char *control;
    OptionsDialogModel::Page page;
    const char *label;
    int minimum;
    int maximum;
};

// validate walks this array in order, so a bad backup-days value is reported before a bad paper
// width. The limits also appear in the message the user sees.
const NumberField numberFields[] = {
    {&OptionsDialogModel::Values::deleteOldBackupsDays, "edDeleteOldBackupsDays", OptionsDialogModel::ConnectionPage,
     "Удалять резервные копии старше, дней", 0, 36500},
    {&OptionsDialogModel::Values::paperWidth, "edPaperWidth", OptionsDialogModel::FiscalPage,
     "Ширина чековой ленты, символов", 1, 999},
};
} // namespace

OptionsDialogModel::Values OptionsDialogModel::fromOptions(const TMyApplicationOptionsState &options)
{
    Values values;
    values.connectKind = options.DB_ConnectKind;
    values.localDBName = options.DB_LocalDBName;
    values.autoBackup = options.AutoBackup;
    values.deleteOldBackups = options.DeleteOldBackups;
    values.deleteOldBackupsDays = QString::number(options.DeleteOldBackupsDays);
    values.lanServer = options.DB_RemoteLANServer;
    values.lanFilename = options.DB_RemoteLANFilename;
    values.lanLogin = options.DB_RemoteLANLogin;
    values.lanPassword = options.DB_RemoteLANPassword;
    values.intServer = options.DB_RemoteIntServer;
    values.intFilename = options.DB_RemoteIntFilename;
    values.intLogin = options.DB_RemoteIntLogin;
    values.intPassword = options.DB_RemoteIntPassword;
    values.defaultUserName = options.DB_DefaultUserName;
    values.defaultPassword = options.DB_DefaultPassword;
    values.autoConnect = options.AutoConnect;

    // Only a stored type 2 selects the second combo entry; any other value shows the first.
    // Because apply stores index + 1, a stored 3 is saved back as 1.
    values.frTypeIndex = options.FR_Type == 2 ? 1 : 0;
    values.menuVisible = options.FR_MenuVisible;
    values.afterPrintCheckSaveNClose = options.FR_AfterPrintCheck_SaveNClose;
    values.prohibRepCheck = options.FR_ProhibRepCheck;
    values.paperWidth = QString::number(options.FR_PaperWidth);
    // The combo offers only 1 to 6 lines, so a stored 0 is shown as 1 and a stored 9 as 6.
    values.tovarNameStrCount = qBound(MinTovarNameStrCount, options.FR_TovarNameStrCount, MaxTovarNameStrCount);

    // Any language id other than 2, such as 0, is shown as 1.
    values.languageId = options.LG_LanguageId == 2 ? 2 : 1;

    values.sortPostavIndex = sortIndex(options.Postav);
    values.sortPokupIndex = sortIndex(options.Pokup);
    values.sortCagentIndex = sortIndex(options.Cagent);
    values.gotoEnter = options.IF_GotoEnter;
    values.showId = options.IF_ShowId;
    values.showPicture = options.IF_ShowPicture;
    return values;
}

std::optional<OptionsDialogModel::Problem> OptionsDialogModel::validate(const Values &values)
{
    for (const NumberField &field : numberFields) {
        // The first field that fails stops the check and names its control and page.
        if (!wholeNumber(values.*field.text, field.minimum, field.maximum)) {
            return Problem{QLatin1String(field.control), field.page,
                           QStringLiteral("Неверное значение в поле \"%1\": введите целое число от %2 до %3.")
                               .arg(QString::fromUtf8(field.label))
                               .arg(field.minimum)
                               .arg(field.maximum)};
        }
    }
    return std::nullopt;
}

void OptionsDialogModel::apply(const Values &values, TMyApplicationOptionsState &options)
{
    // A connection kind outside 1..3 leaves the stored kind as it was.
    if (values.connectKind >= 1 && values.connectKind <= 3)
        options.DB_ConnectKind = values.connectKind;
    options.DB_LocalDBName = values.localDBName;
    options.AutoBackup = values.autoBackup;
    options.DeleteOldBackups = values.deleteOldBackups;
    // toInt gives 0 for text it cannot read, which is why validate must have passed first.
    options.DeleteOldBackupsDays = values.deleteOldBackupsDays.trimmed().toInt();
    options.DB_RemoteLANServer = values.lanServer;
    options.DB_RemoteLANFilename = values.lanFilename;
    options.DB_RemoteLANLogin = values.lanLogin;
    options.DB_RemoteLANPassword = values.lanPassword;
    options.DB_RemoteIntServer = values.intServer;
    options.DB_RemoteIntFilename = values.intFilename;
    options.DB_RemoteIntLogin = values.intLogin;
    options.DB_RemoteIntPassword = values.intPassword;
    options.DB_DefaultUserName = values.defaultUserName;
    options.DB_DefaultPassword = values.defaultPassword;
    options.AutoConnect = values.autoConnect;

    options.FR_Type = values.frTypeIndex + 1;
    options.FR_MenuVisible = values.menuVisible;
    options.FR_AfterPrintCheck_SaveNClose = values.afterPrintCheckSaveNClose;
    options.FR_ProhibRepCheck = values.prohibRepCheck;
    options.FR_PaperWidth = values.paperWidth.trimmed().toInt();
    options.FR_TovarNameStrCount = qBound(MinTovarNameStrCount, values.tovarNameStrCount, MaxTovarNameStrCount);

    options.LG_LanguageId = values.languageId == 2 ? 2 : 1;

    options.Postav = sortField(values.sortPostavIndex);
    options.Pokup = sortField(values.sortPokupIndex);
    options.Cagent = sortField(values.sortCagentIndex);
    options.IF_GotoEnter = values.gotoEnter;
    options.IF_ShowId = values.showId;
    options.IF_ShowPicture = values.showPicture;

    // Runs last, after every connection field above has been written.
    BuildConnectParams(options);
}

QString OptionsDialogModel::sortField(int index)
{
    // Index 0 gives "ID"; every other index, negative ones included, gives "NAME".
    return index == 0 ? QStringLiteral("ID") : QStringLiteral("NAME");
}

int OptionsDialogModel::sortIndex(const QString &field)
{
    // Case is ignored, so "name" gives 1; "ID", an empty text or any other name gives 0.
    return field.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

QString OptionsDialogModel::masked(const QString &password)
{
    // One asterisk per UTF-16 code unit of the password.
    return QString(password.size(), QLatin1Char('*'));
}

QString OptionsDialogModel::helpTopic(int page)
{
    switch (page) {
    case ConnectionPage:
        return QStringLiteral("_options_db.htm");
    case FiscalPage:
        return QStringLiteral("_options_fr.htm");
    case OtherPage:
        return QStringLiteral("_options_other.htm");
    // The language page, like any unknown page number, has no help topic.
    default:
        return QString();
    }
}
