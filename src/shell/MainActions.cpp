/*
 * Describes the main menu's actions and decides, from the session's rights, whether each is
 * allowed and shown. MainActionTable holds one fixed definition per action, and FindMainAction
 * looks one up by name. MainActionRefusal gives the reason an action may not run now, with an
 * empty string when it may. MainActionVisible decides whether an action is offered at all and
 * depends only on the journal rights. Both read the rights through Session::rights, so their
 * answers follow the logged-in user.
 */
#include "MainActions.h"

#include "common/Language.h"
#include "Session.h"
#include "platform/data/DataRoutines.h"

const QList<MainActionDef> &MainActionTable()
{
    // Built once, on the first call; pointers into it stay valid for the rest of the program.
    static const QList<MainActionDef> table = {
        {"Документы", "acDocsJournal", "Журнал документов", true, ActionRight::Warehouse, 0},
        {"Документы", "acJournalMoves", "Журнал движений", true, ActionRight::None, 0},
        {"Документы", "acSvodNalich", "Журнал наличия", true, ActionRight::None, 0},
        {"Документы", "acPoiskDoc", "Поиск документов...", true, ActionRight::None, 0},
        {"Документы", "acPoiskTovar", "Поиск товара в документах...", true, ActionRight::None, 0},
        {"Документы", "acDocsChooseSklad", "Выбрать склад...", true, ActionRight::None, 0},
        {"Документы", "acDocsChoosePeriod", "Выбрать рабочий период...", true, ActionRight::ChoosePeriod, 0},
        {"Документы", "acDocsExit", "Выход", false, ActionRight::None, 0},
        {"Справочники", "acBookTovar", "Справочник товаров", true, ActionRight::Book, 1},
        {"Справочники", "acBookEdizm", "Справочник единиц измерения", true, ActionRight::Book, 2},
        {"Справочники", "acBookParam", "Справочник параметров товаров", true, ActionRight::Book, 3},
        {"Справочники", "acBookSlocat", "Справочник мест хранения", true, ActionRight::Book, 4},
        {"Справочники", "acBookCagent", "Справочник контрагентов", true, ActionRight::Book, 5},
        {"Справочники", "acBookSotrud", "Справочник сотрудников", true, ActionRight::Book, 6},
        {"Справочники", "acBookObekt", "Справочник объектов", true, ActionRight::Book, 7},
        {"Справочники", "acBookCentrzat", "Справочник центров затрат", true, ActionRight::Book, 8},
        {"Справочники", "acBookFirm", "Справочник фирм", true, ActionRight::Book, 9},
        {"Справочники", "acBookUser", "Справочник пользователей", true, ActionRight::Book, 10},
        {"Отчеты", "acReportPrihod", "Приход на склад", true, ActionRight::Report, 1},
        {"Отчеты", "acReportRashod", "Расход со склада", true, ActionRight::Report, 2},
        {"Отчеты", "acReportNalObekt", "Товары на объектах", true, ActionRight::Report, 3},
        {"Отчеты", "acReportKartaObekt", "Карточка объекта", true, ActionRight::Report, 4},
        {"Отчеты", "acReportKartaCentrzat", "Карточка центра затрат", true, ActionRight::Report, 5},
        {"Отчеты", "acReportRealiz", "Реализация со склада", true, ActionRight::Report, 6},
        {"Отчеты", "acReportPribyl", "Прибыль от реализации со склада", true, ActionRight::Report, 7},
        {"Отчеты", "acReportRealNal", "Реализация и наличие на складе", true, ActionRight::Report, 8},
        {"Отчеты", "acReportPerem", "Перемещение со склада", true, ActionRight::Report, 9},
        {"Отчеты", "acReportNalich", "Наличие на складе", true, ActionRight::Report, 10},
        {"Отчеты", "acReportNalichSk", "Наличие по складам", true, ActionRight::Report, 11},
        {"Отчеты", "acReportZakazano", "Заказано товаров", true, ActionRight::Report, 12},
        {"Отчеты", "acReportPrice", "Прайс-лист", true, ActionRight::Report, 13},
        {"Отчеты", "acReportCennik", "Ценники", true, ActionRight::Report, 14},
        {"Отчеты", "acReportZakaz", "Товары для заказа", true, ActionRight::Report, 15},
        {"Отчеты", "acReportBlankZak", "Бланк заказа для клиентов", true, ActionRight::Report, 16},
        {"Отчеты", "acReportKartaTovar", "Карточка товара", true, ActionRight::Report, 17},
        {"Отчеты", "acReportObSalVed", "Оборотно-сальдовая ведомость", true, ActionRight::Report, 18},
        {"Отчеты", "acReportKassa", "Отчет по кассе", true, ActionRight::Report, 19},
        {"Отчеты", "acReportZadolg", "Задолженности контрагентов", true, ActionRight::Report, 20},
        {"Отчеты", "acReportKartaCagent", "Карточка контрагента", true, ActionRight::Report, 21},
        {"Отчеты", "acReport_Designer", "Дизайнер отчетов...", true, ActionRight::None, 0},
        {"Рабочие периоды", "acPeriodMan", "Управление рабочими периодами", true, ActionRight::WorkPeriod, 0},
        {"ФР", "acFROtchetWG", "Снять отчет с гашением", false, ActionRight::None, 0},
        {"ФР", "acFROtchetWOG", "Снять отчет без гашения", false, ActionRight::None, 0},
        {"База данных", "acDBConnect", "Подключиться к базе данных...", false, ActionRight::None, 0},
        {"База данных", "acDBDisconnect", "Отключиться от базы данных", true, ActionRight::None, 0},
        {"База данных", "acDBBackup", "Создать резервную копию...", false, ActionRight::Disconnected, 0},
        {"База данных", "acDBRestore", "Восстановить из резервной копии...", false, ActionRight::Disconnected, 0},
        {"База данных", "acDBClear", "Очистить базу данных...", true, ActionRight::WorkDb, 0},
        {"База данных", "acDBProtocol", "Протокол действий", true, ActionRight::WorkDb, 0},
        {"База данных", "acDBConnectInfo", "Информация о соединении...", true, ActionRight::None, 0},
        {"База данных", "acDBChat", "Чат", true, ActionRight::None, 0},
        {"Настройка", "acOptionsUchet", "Настройка учета...", true, ActionRight::WorkDb, 0},
        {"Настройка", "acOptionsApp", "Настройка рабочего места...", false, ActionRight::None, 0},
        {"Окно", "acWindowCascade", "Упорядочить окна", false, ActionRight::None, 0},
        {"Окно", "acWindowTileHorz", "Расположить окна по горизонтали", false, ActionRight::None, 0},
        {"Окно", "acWindowTileVert", "Расположить окна по вертикали", false, ActionRight::None, 0},
        {"Окно", "acViewPanelWins", "Показать/скрыть панель окон", false, ActionRight::None, 0},
        {"Справка", "acHelpHelp", "Справка", false, ActionRight::None, 0},
        {"Справка", "acHelpContMain", "Справка - главное окно", false, ActionRight::None, 0},
        {"Справка", "acChanges", "История изменений", false, ActionRight::None, 0},
        {"Справка", "acHelpAssistant", "Показать/скрыть помощника", false, ActionRight::None, 0},
        {"Справка", "acHelpAbout", "О программе...", false, ActionRight::None, 0},
    };
    return table;
}

const MainActionDef *FindMainAction(const QString &name)
{
    // A linear search by name that returns the first match, or nullptr for a name that is not in
    // the table.
    for (const MainActionDef &action : MainActionTable())
        if (name == QLatin1String(action.name))
            return &action;
    return nullptr;
}

QString MainActionRefusal(const MainActionDef &action, const Session &session)
{
    // Looked up on every call, even when the action turns out to be allowed or has its own text.
    const QString noRight = GetMessage(QStringLiteral("MLMSG_message009"));
    const Rights rights = session.rights();
    // An empty string means the action is allowed; any other text is the reason shown to the user.
    switch (action.right) {
    case ActionRight::None:
        return QString();
    case ActionRight::Warehouse:
        // Only the warehouse refusal names the user, by login.
        return rights.mayWorkAtWarehouse() ? QString()
                                     : QStringLiteral("У пользователя ") + session.TGL.UserLogin
                                           + QStringLiteral(" нет прав работать с выбранным складом.");
    case ActionRight::Book:
        return rights.mayOpenBook(action.number) ? QString() : noRight;
    case ActionRight::Report:
        return rights.mayOpenReport(action.number) ? QString() : noRight;
    case ActionRight::ChoosePeriod:
        return rights.mayChoosePeriod() ? QString() : noRight;
    case ActionRight::WorkPeriod:
        return rights.mayManagePeriods() ? QString() : noRight;
    case ActionRight::WorkDb:
        return rights.mayServiceDatabase() ? QString() : noRight;
    case ActionRight::Disconnected:
        // Allowed only while no session is connected.
        if (!session.TGL.Connected)
            return QString();
        // Only acDBRestore gets the restore text; any other Disconnected action, which in the
        // table is acDBBackup, gets the backup text.
        return QLatin1String(action.name) == QLatin1String("acDBRestore")
                   ? QStringLiteral("Для выполнения восстановления базы данных\nнеобходимо отключиться от базы данных.")
                   : QStringLiteral("Для выполнения резервного копирования базы данных\nнеобходимо отключиться от базы данных.");
    }
    // Reached only for a right value outside the listed cases, and such an action is allowed.
    return QString();
}

bool MainActionVisible(const MainActionDef &action, const Session &session)
{
    const QLatin1String name(action.name);
    const Rights rights = session.rights();
    // Computed once and shared by the three journal actions and the moves journal; every other
    // action is visible regardless of rights.
    const bool journalLevel = rights.mayUseJournal();
    if (name == QLatin1String("acDocsJournal") || name == QLatin1String("acPoiskDoc") || name == QLatin1String("acPoiskTovar"))
        return journalLevel;
    // The moves journal also needs seesCosts, so a user with journal access but without cost
    // rights sees the other journal actions but not this one.
    if (name == QLatin1String("acJournalMoves"))
        return journalLevel && rights.seesCosts();
    return true;
}
