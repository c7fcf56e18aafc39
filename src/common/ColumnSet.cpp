/*
 * Builds the list of grid columns for a grid kind number. Each column gets its field name,
 * caption, default visibility and -1 as its last member. A table of definitions for each kind
 * passes through SetBuilder. It drops columns flagged Cost unless rm is 0, and columns flagged
 * ManagerOnly unless appKind is 1. Columns keep the order of the add calls, and an unknown kind
 * gives an empty list. The Rights overload maps cost rights and the seller role to rm and appKind.
 * IsCostField recognises cost fields from a fixed list of names. TranslateColumnSet swaps captions
 * for translated texts where they exist.
 */
#include "ColumnSet.h"

#include "Language.h"
#include "Rights.h"
#include "WorkState.h"

#include <initializer_list>

namespace {

// The flags are bits and combine with |. A value of 0 means hidden by default and kept for
// everyone.
enum ColumnFlag {
    Shown = 1,        // visible by default
    Cost = 2,         // only for users with RM 0
    ManagerOnly = 4,  // only in kalmanager
};

struct ColumnDef
{
    const char *field;
    const char *caption;
    int flags;
};

using Defs = std::initializer_list<ColumnDef>;

class SetBuilder
{
public:
    // rm 0 is the only value that keeps Cost columns, and appKind 1 is the only value that keeps
    // ManagerOnly columns.
    SetBuilder(TMyColumns &columns, int rm, int appKind)
        : m_columns(columns), m_costs(rm == 0), m_manager(appKind == 1) {}

    void add(Defs defs)
    {
        for (const ColumnDef &def : defs) {
            // A dropped column is absent from the set, not merely hidden. For example, CENA
            // flagged Shown|Cost with rm 1 never appears.
            if ((def.flags & Cost) && !m_costs)
                continue;
            if ((def.flags & ManagerOnly) && !m_manager)
                continue;
            // The Shown bit becomes the visibility flag, and the last member is always -1.
            m_columns.append({QString::fromUtf8(def.field), QString::fromUtf8(def.caption), (def.flags & Shown) != 0, -1});
        }
    }

private:
    TMyColumns &m_columns;
    bool m_costs;
    bool m_manager;
};

// The start of both kinds of document lines.
const Defs LineHead = {
    {"ARTIKUL", "Артикул", Shown},
    {"ELEMENT_EAN13", "Штрих-код", 0},
    {"ELEMENT_NAME", "Наименование", Shown},
    {"SERIAL", "Серийный номер", 0},
    {"PARAM1_NAME", "Параметр1", 0},
    {"PARAM2_NAME", "Параметр2", 0},
    {"PARAM3_NAME", "Параметр3", 0},
    {"PARAM4_NAME", "Параметр4", 0},
    {"KOLVO", "Количество", Shown},
    {"EDIZM_NAME", "Единица измерения", Shown},
};

// Counterparties and firms share their columns but the kind of counterparty.
void addCagentColumns(SetBuilder &set, bool withKind)
{
    // Kind 14 passes withKind true and gets the counterparty-kind column third. Kind 18 passes
    // false and goes straight from NAME to ADRESFK.
    set.add({{"ID", "Код", Shown}, {"NAME", "Наименование", Shown}});
    if (withKind)
        set.add({{"KINDCAGENT_NAME", "Тип контрагента", Shown}});
    set.add({
        {"ADRESFK", "Адрес факт.", 0},
        {"ADRESUR", "Адрес юр.", 0},
        {"TELEFON", "Телефон", 0},
        {"INN", "ИНН", 0},
        {"KPP", "КПП", 0},
        {"NAME_BANK", "Банк", 0},
        {"BIK", "БИК", 0},
        {"RSCHET", "Расч. счет", 0},
        {"KSCHET", "Кор. счет", 0},
        {"COMMENT", "Комментарий", 0},
        {"NDSVAR_NAME", "Вид НДС", 0},
        {"STAVKANDS", "Ставка НДС", 0},
        {"REALIZ_NAME", "Реализация", 0},
    });
}

// Movement lines with their documents; the journal of movements names the
// goods fields TOVAR_, the older list ELEMENT_. The cost price and sum are
// withheld like everywhere else, although only RM 0 users open these grids.
void addMoveColumns(SetBuilder &set, const char *artikulField, const char *nameField)
{
    // The two given field names fill the fourth and fifth places. CENA and SUMMA are dropped for
    // users without cost rights, like every Cost column.
    set.add({
        {"KINDDOC_NAME", "Документ", Shown},
        {"DATEDOC", "Дата", Shown},
        {"NUMBERDOC", "Номер", Shown},
        {artikulField, "Артикул", Shown},
        {nameField, "Наименование", Shown},
        {"EDIZM_NAME", "Ед.изм.", Shown},
        {"KOLVO", "Количество", Shown},
        {"CENA", "Цена", Shown | Cost},
        {"SUMMA", "Сумма", Shown | Cost},
        {"CENA_REALIZ", "Цена реализ.", Shown},
        {"SUMMA_REALIZ", "Сумма реализ.", Shown},
        {"CENA_W_NDS", "Цена с НДС", Shown},
        {"SUMMA_W_NDS", "Сумма с НДС", Shown},
        {"CREATOR_LOGIN", "Создал", Shown},
        {"MODIFIER_LOGIN", "Редактировал", Shown},
    });
}

} // namespace

void BuildColumnSet(TMyColumns &columns, int kind, int rm, int appKind)
{
    // The list is cleared first, so a rebuild replaces the set instead of appending to it.
    columns.clear();
    SetBuilder set(columns, rm, appKind);
    switch (kind) {
    // SUMMA carries both Cost and ManagerOnly and no Shown. It exists only with rm 0 and appKind
    // 1, and even then it is hidden by default.
    case 22:
        set.add({
            {"KINDDOC_NAME", "Вид документа", Shown},
            {"DATEDOC", "Дата", Shown},
            {"NUMBERDOC", "Номер", Shown},
            {"SUMMA", "Сумма", Cost | ManagerOnly},
            {"SUMMA_REALIZB", "Сумма реализации до скидки", 0},
            {"SKIDKAPR", "Скидка, %", 0},
            {"SUMMA_SKIDKA", "Сумма скидки", 0},
            {"SUMMA_REALIZ", "Сумма реализации", 0},
            {"SUMMA_NDS", "Сумма НДС", 0},
            {"SUMMA_NDS2", "Сумма налога2", 0},
            {"SUMMA_W_NDS", "Сумма реализации с НДС", 0},
            {"DOPINF", "Доп.инф.", Shown},
            {"COMMENT", "Комментарий", Shown},
            {"SKLAD_NAME", "Склад", 0},
            {"SKLADKOR_NAME", "Склад-назначение", 0},
            {"POSTAV_NAME", "Поставщик", 0},
            {"SOTRUD_FIO", "Сотрудник", 0},
            {"OBEKT_NAME", "Объект", 0},
            {"POKUP_NAME", "Покупатель", 0},
            {"FIRMA_NAME", "Фирма", 0},
            {"CREATOR_LOGIN", "Создал", 0},
            {"MODIFIER_LOGIN", "Редактировал", 0},
            {"OSNOVANIE", "Основание", 0},
            {"CHECK_PRINTED", "Чек рапечатан", 0},
            {"DOSTFAKT", "Доставлено", 0},
            {"DOSTDATE", "Дата доставки", 0},
        });
        break;
    // With rm 1, CENA and SUMMA are dropped, leaving the 10 head columns and the 2 storage-place
    // columns, 12 in all.
    case 1:
        set.add(LineHead);
        set.add({
            {"CENA", "Цена", Shown | Cost},
            {"SUMMA", "Сумма", Shown | Cost},
            {"SLOCAT_NAME", "Место хранения", 0},
            {"SLOCATKOR_NAME", "Место хранения(перемещение)", 0},
        });
        break;
    // CENA, SUMMA and NACENKA also need appKind 1. A seller with cost rights (appKind 2) still
    // lacks all three.
    case 2:
        set.add(LineHead);
        set.add({
            {"CENA", "Цена", Cost | ManagerOnly},
            {"SUMMA", "Сумма", Cost | ManagerOnly},
            {"NACENKA", "Наценка", Cost | ManagerOnly},
            {"CENA_REALIZB", "Цена реализации до скидки", 0},
            {"SUMMA_REALIZB", "Сумма реализации до скидки", 0},
            {"SKIDKAPR", "Скидка, %", 0},
            {"SUMMA_SKIDKA", "Сумма скидки", 0},
            {"CENA_REALIZ", "Цена реализации", 0},
            {"SUMMA_REALIZ", "Сумма реализации", Shown},
            {"STAVKA_NDS", "Ставка налога1", 0},
            {"STAVKA_NDS2", "Ставка налога2", 0},
            {"SUMMA_NDS", "Сумма налога1", Shown},
            {"SUMMA_NDS2", "Сумма налога2", 0},
            {"CENA_W_NDS", "Цена реализации с НДС", 0},
            {"SUMMA_W_NDS", "Сумма реализации с НДС", Shown},
            {"SLOCAT_NAME", "Место хранения", 0},
        });
        break;
    // Only CENA_UCH is a cost column here. The eight sale prices are kept for all users, but they
    // are hidden by default.
    case 3:
        set.add({
            {"KOD", "Код", 0},
            {"ARTIKUL", "Артикул", Shown},
            {"EAN13", "Штрих-код", 0},
            {"KRNAME", "Краткое наименование", Shown},
            {"NAME", "Полное наименование", Shown},
            {"USLUGAF_NAME", "Услуга", 0},
            {"PROIZVOD", "Страна-производитель", 0},
            {"NOMTD", "Номер там.декл.", 0},
            {"CURPOSTAV_NAME", "Текущий поставщик", 0},
            {"DEF_EDIZM_NAME", "Ед. изм.", Shown},
            {"CENA_UCH", "УЦ (учетная цена)", Cost},
            {"PROD_CENA1", "ПЦ1 (продажная цена 1)", 0},
            {"PROD_CENA2", "ПЦ2 (продажная цена 2)", 0},
            {"PROD_CENA3", "ПЦ3 (продажная цена 3)", 0},
            {"PROD_CENA4", "ПЦ4 (продажная цена 4)", 0},
            {"PROD_CENA5", "ПЦ5 (продажная цена 5)", 0},
            {"PROD_CENA6", "ПЦ6 (продажная цена 6)", 0},
            {"PROD_CENA7", "ПЦ7 (продажная цена 7)", 0},
            {"PROD_CENA8", "ПЦ8 (продажная цена 8)", 0},
            {"NZOSTATOK", "Несниж. ост.", 0},
            {"SBORKA_NAME", "Сборка", 0},
            {"IMAGE_EXISTS", "Изображение", 0},
            {"DESCR", "Описание", 0},
            {"KOEF1", "Коэф.1", 0},
            {"KOEF2", "Коэф.2", 0},
        });
        break;
    case 4:
        set.add({
            {"ID", "Код", Shown},
            {"NAME", "Наименование", Shown},
            {"FULLNAME", "Полное наименование", Shown},
            {"OKEI_KOD", "Код ОКЕИ", Shown},
        });
        break;
    case 5:
        set.add({{"PAR_ID", "Код", Shown}, {"NAME", "Наименование", Shown}});
        break;
    case 7:
        set.add({
            {"LID", "Код", Shown},
            {"NAME", "Наименование", Shown},
            {"REALIZ_NAME", "Реализация", Shown},
            {"MOL_FIO", "Мат.-отв. лицо", Shown},
        });
        break;
    case 21:
        set.add({
            {"LID", "Код", Shown},
            {"NAME", "Наименование", Shown},
            {"FULLSLADR", "Полный адрес", Shown},
            {"REALIZNAME", "Реализация", 0},
            {"MOL_FIO", "Мат.-отв. лицо", 0},
        });
        break;
    case 9:
        set.add({
            {"TABNOM", "Таб. номер", Shown},
            {"FAM", "Фамилия", Shown},
            {"IMJ", "Имя", Shown},
            {"OTC", "Отчество", Shown},
            {"DOLGNOST", "Должность", Shown},
            {"PSER", "Паспорт серия", 0},
            {"PNUM", "Паспорт номер", 0},
            {"PDATEV", "Паспорт дата выдачи", 0},
            {"PVYDAL", "Паспорт выдал", 0},
        });
        break;
    case 10:
        set.add({
            {"ID", "Код", Shown},
            {"NAME", "Наименование", Shown},
            {"KINDOB_NAME", "Тип объекта", Shown},
            {"ADRES", "Адрес", Shown},
            {"MOL_FIO", "Мат.-отв. лицо", Shown},
            {"DOLGNOST", "Должность", Shown},
            {"GOSNOM", "Гос.номер", Shown},
            {"COMMENT", "Комментарий", Shown},
        });
        break;
    case 20:
        set.add({
            {"ID", "Код", Shown},
            {"NAME", "Наименование", Shown},
            {"NAMEOTDEL", "Наименование отдела", Shown},
        });
        break;
    // Kinds 14 and 18 differ only by the counterparty-kind column.
    case 14:
        addCagentColumns(set, true);
        break;
    case 18:
        addCagentColumns(set, false);
        break;
    // PASSWD stays in the set but is hidden by default, while PASSWD_DISP is shown.
    case 12:
        set.add({
            {"LOGIN", "Имя", Shown},
            {"PASSWD", "Пароль", 0},
            {"PASSWD_DISP", "Наличие пароля", Shown},
            {"FIO", "ФИО", Shown},
            {"COMMENT", "Комментарий", Shown},
        });
        break;
    case 13:
        set.add({
            {"DATE_1", "Начало", Shown},
            {"DATE_2", "Конец", Shown},
            {"STATUS_NAME", "Статус", Shown},
            {"DOCS_CNT", "Документов", Shown},
            {"SUM_OST", "ОН-скл (ост. нач. на складах)", Shown},
            {"SUM_OSTSOTR", "ОН-обк (ост. нач. на объектах)", 0},
            {"SUM_CAGENT", "ОН-к/а (ост. нач. на к/агентах)", 0},
            {"SUM_KS", "ОН-кас (ост. нач. в кассе)", 0},
            {"SUM_OST1", "ОК-скл (ост. кон на складах)", Shown},
            {"SUM_OSTSOTR1", "ОК-обк (ост. кон на объектах)", 0},
            {"SUM_CAGENT1", "ОК-к/а (ост. кон на к/агентах)", 0},
            {"SUM_KS1", "ОК-кас (ост. кон в кассе)", 0},
        });
        break;
    // Kinds 15 and 17 share the movement columns under different goods field names. Kind 17 adds
    // six party and warehouse columns, all hidden by default.
    case 15:
        addMoveColumns(set, "ELEMENT_ARTIKUL", "ELEMENT_NAME");
        break;
    case 17:
        addMoveColumns(set, "TOVAR_ARTIKUL", "TOVAR_NAME");
        set.add({
            {"POSTAV_NAME", "Поставщик", 0},
            {"SOTRUD_NAME", "Сотрудник", 0},
            {"OBEKT_NAME", "Объект", 0},
            {"SKLAD_NAME", "Склад", 0},
            {"SKLADKOR_NAME", "Склад-назначение", 0},
            {"POKUP_NAME", "Покупатель", 0},
        });
        break;
    case 16:
        // The stock sum is valued at cost prices: withheld like them.
        set.add({
            {"ELEMENT_ARTIKUL", "Артикул", Shown},
            {"ELEMENT_NAME", "Наименование", Shown},
            {"EDIZM_NAME", "Ед.изм.", Shown},
            {"KOLVO", "Количество", Shown},
            {"SUMMA", "Сумма", Shown | Cost},
            {"SKLAD_NAME", "Склад", Shown},
        });
        break;
    // The columns match the fields that ActionLog writes to LOGTAB, with the application and
    // operation names in place of their codes.
    case 19:
        set.add({
            {"ID", "Код", Shown},
            {"KINDAPPL_NAME", "Приложение", Shown},
            {"OPER_NAME", "Операция", Shown},
            {"DETAIL", "Детали", Shown},
            {"DT", "Дата-время", Shown},
            {"USER_LOGIN", "Пользователь", Shown},
            {"DOC_ID", "Код док-та", 0},
            {"MOVE_ID", "Код позиции", 0},
            {"TOVAR_ID", "Код товара", 0},
            {"ITEM_ID", "Код записи", 0},
            {"STFLAG", "Начата", 0},
            {"FNFLAG", "Закончена", 0},
        });
        break;
    default:
        break;
    }
}

void BuildColumnSet(TMyColumns &columns, int kind, const Rights &rights)
{
    // Cost rights give rm 0 and their absence gives 1. The seller role gives appKind 2 and any
    // other role gives 1, so a seller never receives ManagerOnly columns.
    BuildColumnSet(columns, kind, rights.seesCosts() ? 0 : 1, rights.isSeller() ? 2 : 1);
}

bool IsCostField(const QString &fieldName)
{
    // The list is built once, on first use.
    static const QStringList names = {
        QStringLiteral("CENA"), QStringLiteral("SUMMA"), QStringLiteral("NACENKA"),
        QStringLiteral("CENA_UCH"), QStringLiteral("SUMMA_PRIB"),
    };
    // The match is on whole names, ignoring case. For example, "summa" counts as a cost field, but
    // "SUMMA_REALIZ" does not.
    return names.contains(fieldName, Qt::CaseInsensitive);
}

void TranslateColumnSet(TMyColumns &columns, const QString &section, const QString &dataSetName)
{
    for (TMyColumn &column : columns) {
        // The text is looked up under the section for "dataset.FIELD", for example
        // "cdsNalich.SUMMA" under "frmSvodNalich". When there is none, the caption stays as it
        // was.
        if (const auto english = ComponentText(section, dataSetName + QLatin1Char('.') + column.FieldName))
            column.Caption = *english;
    }
}
