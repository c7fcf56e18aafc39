/*
 * Holds the fixed table of the workstation's reports and the designer's two template lists. Each
 * is built on first use as a function-local static and handed out by reference, so the pointers
 * find() and findByAction() return stay valid for the rest of the run. title() and templateFile()
 * turn a row's raw C strings into display text and a file name.
 */
#include "ReportCatalog.h"

#include "common/Language.h"

QString ReportInfo::title() const
{
    // The language message named by titleKey, with defaultTitle read as UTF-8, because the default
    // titles are Cyrillic, passed to GetText as the fallback text.
    return GetText(QLatin1String(titleKey), QString::fromUtf8(defaultTitle));
}

QString ReportInfo::templateFile() const
{
    // templateName is read as Latin-1 and only gets the extension: "RepPrihod" becomes
    // "RepPrihod.fr3"; the folder is chosen elsewhere, by the template folder lookup.
    return QLatin1String(templateName) + QStringLiteral(".fr3");
}

namespace ReportCatalog {

const QList<ReportInfo> &reports()
{
    // Rows numbered 1 to 21 in order, their fields in ReportInfo's declaration order: number,
    // action, window class, title key, default title, template base name, help topic. A number or
    // action name that appeared twice would only ever find its first row, since both lookups stop
    // at the first match.
    static const QList<ReportInfo> table = {
        {1, "acReportPrihod", "TfrmRpPrihod", "MLMSG_r_receipt_to_warehouse", "Приход на склад", "RepPrihod", "_rep_prihod.htm"},
        {2, "acReportRashod", "TfrmRpRashod", "MLMSG_r_consumption_from_warehouse", "Расход со склада", "RepRashod", "_rep_rashod.htm"},
        {3, "acReportNalObekt", "TfrmRpNalObekt", "MLMSG_r_goods_on_facilities", "Товары на объектах", "RepNalObekt", "_rep_nalobekt.htm"},
        {4, "acReportKartaObekt", "TfrmRpKartaObekt", "MLMSG_r_card_of_facility", "Карточка объекта", "RepKartaObekt", "_rep_kartaobekt.htm"},
        {5, "acReportKartaCentrzat", "TfrmRpKartaCentrzat", "MLMSG_r_card_of_cost_centre", "Карточка центра затрат", "RepKartaCentrzat",
         "_rep_KartaCentrzat.htm"},
        {6, "acReportRealiz", "TfrmRpRealiz", "MLMSG_r_sale_from_warehouse", "Реализация со склада", "RepRealiz", "_rep_realiz.htm"},
        {7, "acReportPribyl", "TfrmRpPribyl", "MLMSG_r_profit_on_sale_from_warehouse", "Прибыль от реализации со склада", "RepPribyl",
         "_rep_pribyl.htm"},
        {8, "acReportRealNal", "TfrmRpRealNal", "MLMSG_r_sale_and_availability_on_warehouse", "Реализация и наличие на складе",
         "RepRealNal", "_rep_realnal.htm"},
        {9, "acReportPerem", "TfrmRpPerem", "MLMSG_r_movement_from_warehouse", "Перемещение со склада", "RepPerem", "_rep_perem.htm"},
        {10, "acReportNalich", "TfrmRpNalich", "MLMSG_r_availability_on_warehouse", "Наличие на складе", "RepNalich", "_rep_nalich.htm"},
        {11, "acReportNalichSk", "TfrmRpNalichSk", "MLMSG_r_availability_by_warehouse", "Наличие по складам", "RepNalichSk",
         "_rep_nalichsk.htm"},
        {12, "acReportZakazano", "TfrmRpZakazano", "MLMSG_r_goods_ordered", "Заказано товаров", "RepZakazano", "_rep_zakazano.htm"},
        {13, "acReportPrice", "TfrmRpPrice", "MLMSG_r_price_list", "Прайс-лист", "RepPrice", "_rep_price.htm"},
        {14, "acReportCennik", "TfrmRpCennik", "MLMSG_r_price_tags", "Ценники", "RepCennik", "_rep_cennik.htm"},
        {15, "acReportZakaz", "TfrmRpZakaz", "MLMSG_r_goods_for_order", "Товары для заказа", "RepZakaz", "_rep_zakaz.htm"},
        {16, "acReportBlankZak", "TfrmRpBlankZak", "MLMSG_r_order_form_for_customers", "Бланк заказа для клиентов", "RepBlankZak",
         "_rep_blankzak.htm"},
        {17, "acReportKartaTovar", "TfrmRpKartaTovar", "MLMSG_r_product_card", "Карточка товара", "RepKartaTovar", "_rep_kartatovar.htm"},
        {18, "acReportObSalVed", "TfrmRpObSalVed", "MLMSG_r_turnover_balance_sheet", "Оборотно-сальдовая ведомость", "RepObSalVed",
         "_rep_obsal.htm"},
        {19, "acReportKassa", "TfrmRpKassa", "MLMSG_r_cashier_report", "Отчет по кассе", "RepKassa", "_rep_kassa.htm"},
        {20, "acReportZadolg", "TfrmRpZadolg", "MLMSG_r_debts_of_contractors", "Задолженности контрагентов", "RepZadolg", "_rep_zadolg.htm"},
        {21, "acReportKartaCagent", "TfrmRpKartaCagent", "MLMSG_r_card_of_contractor", "Карточка контрагента", "RepKartaCagent",
         "_rep_kartacagent.htm"},
    };
    // Built once on the first call; later calls return the same list.
    return table;
}

const ReportInfo *find(int number)
{
    // Linear scan of the 21 rows; nullptr when no row has the number, which notBuiltText covers by
    // showing the number itself.
    for (const ReportInfo &info : reports())
        if (info.number == number)
            return &info;
    return nullptr;
}

const ReportInfo *findByAction(const QString &actionName)
{
    // Exact, case-sensitive comparison of the action's objectName with each row's action read as
    // Latin-1; nullptr when none matches.
    for (const ReportInfo &info : reports())
        if (actionName == QLatin1String(info.action))
            return &info;
    return nullptr;
}

const QList<DesignerTemplate> &documentTemplates()
{
    // Caption then file name, in the order the designer's documents tab lists them; none of these
    // templates has a row in reports().
    static const QList<DesignerTemplate> list = {
        {"Документ - основной (упрощенная форма)", "RepDoc.fr3"},
        {"Документ - перемещение с ценами реализации", "RepDocCR.fr3"},
        {"Документ - реализация (упрощенная форма)", "RepDoc_Realiz.fr3"},
        {"Документ - реализация (упрощенная форма)(прил.Продавец)", "RepDoc_Realiz_CP.fr3"},
        {"Документ - касса (упрощенная форма)", "RepDocKassa.fr3"},
        {"Документ - доверенность (форма М-2)", "RepDocM2.fr3"},
        {"Документ - приходный ордер (форма М-4)", "RepDocM4.fr3"},
        {"Документ - требование-накладная (форма М-11)", "RepDocM11.fr3"},
        {"Документ - накладная на внутреннее перемещение", "RepDocNaklVP.fr3"},
        {"Документ - накладная на внутреннее перемещение (возврат)", "RepDocNaklVPVozvr.fr3"},
        {"Документ - акт на списание МБП (форма МБ-8)", "RepDocMB8.fr3"},
        {"Документ - накладная на отпуск на сторону (форма М-15)", "RepDocM15.fr3"},
        {"Документ - товарная накладная (форма ТОРГ-12)", "RepDocTorg12.fr3"},
        {"Документ - товарно-транспортная накладная (форма 1-Т)", "RepDocTTN.fr3"},
        {"Документ - товарный чек", "RepDocCheque.fr3"},
        {"Документ - приходный кассовый ордер (форма КО-1)", "RepDocKassaPKO.fr3"},
        {"Документ - расходный кассовый ордер (форма КО-2)", "RepDocKassaRKO.fr3"},
        {"Документ - счет", "RepDocSchet.fr3"},
        {"Документ - счет-фактура", "RepDocSchetFakt.fr3"},
        {"Документ - универсальный передаточный документ", "RepDocUPD.fr3"},
        {"Документ - сборка-разборка", "RepDoc_Sborka.fr3"},
        {"Документ - расчет с контрагентом", "RepDocCagent.fr3"},
    };
    return list;
}

const QList<DesignerTemplate> &reportTemplates()
{
    // Every template named in reports() plus three more with no report row, RepRealiz_CP.fr3,
    // RepBarcode.fr3 and RepJournalDocs.fr3, in the order of the designer's reports tab.
    static const QList<DesignerTemplate> list = {
        {"Отчет - Приход на склад", "RepPrihod.fr3"},
        {"Отчет - Расход со склада", "RepRashod.fr3"},
        {"Отчет - Товары на объектах", "RepNalObekt.fr3"},
        {"Отчет - Карточка объекта", "RepKartaObekt.fr3"},
        {"Отчет - Карточка центра затрат", "RepKartaCentrzat.fr3"},
        {"Отчет - Реализация со склада", "RepRealiz.fr3"},
        {"Отчет - Реализация со склада(прил.Продавец)", "RepRealiz_CP.fr3"},
        {"Отчет - Прибыль от реализации со склада", "RepPribyl.fr3"},
        {"Отчет - Реализация и наличие на складе", "RepRealNal.fr3"},
        {"Отчет - Перемещение со склада", "RepPerem.fr3"},
        {"Отчет - Наличие на складе", "RepNalich.fr3"},
        {"Отчет - Наличие по складам", "RepNalichSk.fr3"},
        {"Отчет - Заказано товаров", "RepZakazano.fr3"},
        {"Отчет - Прайс-лист", "RepPrice.fr3"},
        {"Отчет - Ценники", "RepCennik.fr3"},
        {"Отчет - Товары для заказа", "RepZakaz.fr3"},
        {"Отчет - Бланк заказа для клиентов", "RepBlankZak.fr3"},
        {"Отчет - Карточка товара", "RepKartaTovar.fr3"},
        {"Отчет - Оборотно-сальдовая ведомость", "RepObSalVed.fr3"},
        {"Отчет - Отчет по кассе", "RepKassa.fr3"},
        {"Отчет - Задолженности контрагентов", "RepZadolg.fr3"},
        {"Отчет - Карточка контрагента", "RepKartaCagent.fr3"},
        {"Справочник товаров - штрих-код", "RepBarcode.fr3"},
        {"Журнал документов - журнал документов", "RepJournalDocs.fr3"},
    };
    return list;
}

} // namespace ReportCatalog
