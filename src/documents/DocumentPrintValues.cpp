/*
 * Builds the named texts a document's printed form reads, and tells which ones a chosen form still
 * lacks. fill() clears the list, then reads the editor's header row through a guarded accessor. It
 * resolves the row's ID columns against the session's lookup data sets with LookupRow, and it sums
 * line and component columns as exact decimals. set() keeps one record per name, so a second call
 * overwrites the value in place. missingFor() only reads what fill() stored, so its answer is
 * meaningful only after fill() has run for the same document.
 */
#include "DocumentPrintValues.h"

#include "DocumentDataSets.h"
#include "DocumentEditor.h"
#include "DocumentKinds.h"
#include "common/NumberFormat.h"
#include "common/NumberWords.h"
#include "common/TextRoutines.h"
#include "common/UchetOptions.h"
#include "shell/Session.h"
#include "shell/TDM.h"

namespace {

// A party's requisites on one line, naming only what is filled in: a buyer
// without a bank prints no empty "р/с  в , БИК" labels.
QString requisitesLine(const QString &name, const QString &address, const QString &inn, const QString &kpp,
                       const QString &account, const QString &bank, const QString &bik, const QString &corrAccount)
{
    // Parts stay in a fixed order: name, address, INN, KPP, account with its bank, BIK, then the
    // correspondent account. Each value is trimmed before it is tested and joined.
    QStringList parts;
    const auto add = [&parts](const QString &label, const QString &value) {
        if (!value.trimmed().isEmpty())
            parts << label + value.trimmed();
    };
    add(QString(), name);
    add(QString(), address);
    add(QStringLiteral("ИНН "), inn);
    add(QStringLiteral("КПП "), kpp);
    // The bank is written after "р/с" only when an account exists. A bank without an account still
    // prints, but on its own with no label.
    if (!account.trimmed().isEmpty())
        parts << QStringLiteral("р/с ") + account.trimmed()
                     + (bank.trimmed().isEmpty() ? QString() : QStringLiteral(" в ") + bank.trimmed());
    else
        add(QString(), bank);
    add(QStringLiteral("БИК "), bik);
    add(QStringLiteral("к/с "), corrAccount);
    return parts.join(QStringLiteral(", "));
}

// A column of the lookup row whose ID is id; empty when no row matches. The
// books' "<Нет>" rows (ID -1) stand for no choice: a form leaves that place blank.
class LookupRow
{
public:
    // A null id, a negative id, an inactive lookup or a lookup without an ID column all leave
    // m_row at -1. In that case every text() call returns an empty string.
    LookupRow(const DataSet &lookup, const QVariant &id)
        : m_lookup(lookup)
    {
        const Field *key = lookup.isActive() ? lookup.findField(QStringLiteral("ID")) : nullptr;
        if (!key || id.isNull() || id.toLongLong() < 0)
            return;
        // The scan is linear, and the first row whose ID matches wins.
        for (int row = 0; row < lookup.rowCount(); ++row)
            if (lookup.valueAt(row, key).toLongLong() == id.toLongLong()) {
                m_row = row;
                return;
            }
    }
    QString text(const char *column) const
    {
        const Field *f = m_row >= 0 ? m_lookup.findField(QLatin1String(column)) : nullptr;
        if (!f)
            return QString();
        const QVariant v = m_lookup.valueAt(m_row, f);
        // Date columns print in the short regional form, the same as the document date. All other
        // types use QVariant::toString.
        if (v.metaType() == QMetaType::fromType<QDate>())
            return v.toDate().toString(RegionalForm::ShortDateFormat);
        return v.toString();
    }

private:
    // This holds a reference, not a copy, so a LookupRow must not outlive the data set it reads.
    // In fill() each one lives only for that call.
    const DataSet &m_lookup;
    int m_row = -1;
};

Decimal columnSum(const DataSet &ds, const char *column)
{
    // The sum starts at a scale of 2, so an inactive set or a missing column yields a zero money
    // value, not a null one.
    Decimal sum = Decimal::fromUnits(0, 2);
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(column)) : nullptr;
    if (!f)
        return sum;
    for (int row = 0; row < ds.rowCount(); ++row)
        sum = sum + DecimalOrZero(ds.valueAt(row, f));
    return sum;
}

QString moneyWords(const Decimal &amount, const TMyUchetOptions &settings)
{
    // abs() drops the sign: an amount of -150.00 is written in words the same way as 150.00.
    return MoneyToWords(amount.abs().toString(), settings.DENED, settings.DENEDK).trimmed();
}

// Quantities in words count whole units.
QString wholeWords(const Decimal &value)
{
    // rescaled(0) removes the fractional digits before conversion, so the words always name a
    // whole number.
    const Decimal whole = value.abs().rescaled(0);
    return NumberToWords(whole.toString()).trimmed();
}

} // namespace

// This is a linear search by exact name. An existing record keeps its position and takes the new
// value; only an unknown name is appended.
void DocumentPrintValues::set(const QString &name, const QString &value)
{
    for (TDOCPRNRec &rec : m_values)
        if (rec.Name == name) {
            rec.Value = value;
            return;
        }
    m_values.append(TDOCPRNRec{name, value});
}

std::optional<QString> DocumentPrintValues::value(const QString &name) const
{
    for (const TDOCPRNRec &rec : m_values)
        if (rec.Name == name)
            return rec.Value;
    return std::nullopt;
}

void DocumentPrintValues::fill(Session &session, DocumentEditor &editor, const DocumentPrintContext &context)
{
    // Clearing first means no value from an earlier document survives into this one.
    clear();
    const TMyUchetOptions &uo = session.UchetOptions;
    TDM &dm = session.DM();
    DataSet &doc = editor.header();
    const DataSet &lines = editor.lines();
    const int kind = editor.kind();
    // h() returns a null QVariant when the header is inactive, lacks the column, or has no row.
    // Later conversions then give an invalid date or an empty text instead of failing.
    const auto h = [&doc](const char *column) {
        const Field *f = doc.isActive() ? doc.findField(QLatin1String(column)) : nullptr;
        return f && !doc.isEmpty() ? f->value() : QVariant();
    };
    const auto hs = [&h](const char *column) { return h(column).toString(); };
    const auto money = [&uo](const Decimal &v) { return MoneyText(v, uo); };
    // All the date-based values below are set to empty when DATEDOC is null.
    const QDate date = h("DATEDOC").toDate();
    const QString dateText = date.toString(RegionalForm::ShortDateFormat);

    set(QStringLiteral("DocCaption"), editor.kindName() + QStringLiteral(" от ") + dateText + QStringLiteral(" № ") + hs("NUMBERDOC"));
    set(QStringLiteral("Number"), hs("NUMBERDOC"));
    set(QStringLiteral("Datedoc"), dateText);
    set(QStringLiteral("DatedocPo"), date.isValid() ? date.addDays(10).toString(RegionalForm::ShortDateFormat) : QString());
    set(QStringLiteral("DatedocMes"), date.isValid() ? DateInWords(date) : QString());
    set(QStringLiteral("DatedocPoMes"), date.isValid() ? DateInWords(date.addDays(uo.DOVERDAYS)) : QString());
    set(QStringLiteral("DostDate"), h("DOSTDATE").toDate().toString(RegionalForm::ShortDateFormat));
    set(QStringLiteral("DostFakt"), hs("DOSTFAKT").toUpper() == QLatin1String("T") ? QStringLiteral("Доставлено:") : QString());
    set(QStringLiteral("NameOrg"), uo.NAMEORG);
    set(QStringLiteral("Rukovod"), uo.RUKOVOD);
    set(QStringLiteral("Glavbuh"), uo.GLAVBUH);
    set(QStringLiteral("AdresOrg"), uo.ADRESORG);
    set(QStringLiteral("INN"), uo.INN);
    set(QStringLiteral("KPP"), uo.KPP);
    set(QStringLiteral("KOEF1_EDIZM_TITLE"), uo.KOEF1_EDIZM_TITLE);
    set(QStringLiteral("KOEF2_EDIZM_TITLE"), uo.KOEF2_EDIZM_TITLE);
    set(QStringLiteral("Bankname"), uo.BANKNAME);
    set(QStringLiteral("BankBik"), uo.BANKBIK);
    set(QStringLiteral("Schet"), uo.SCHET);
    set(QStringLiteral("KorSchet"), uo.KORSCHET);
    set(QStringLiteral("OrgRequisites"),
        requisitesLine(uo.NAMEORG, uo.ADRESORG, uo.INN, uo.KPP, uo.SCHET, uo.BANKNAME, uo.BANKBIK, uo.KORSCHET));
    set(QStringLiteral("Soprdoc"), hs("SOPRDOC"));
    set(QStringLiteral("Platdoc"), hs("PLATDOC"));

    const LookupRow sklad(dm.cdsSlocatLU, h("SKLAD_ID"));
    const QString skladName = sklad.text("NAME");
    set(QStringLiteral("Sklad1"), skladName);
    set(QStringLiteral("Dened"), uo.DENED);
    set(QStringLiteral("UserName"), session.TGL.UserFio);
    QString prefix = QStringLiteral("Склад: ");
    // This range test depends on the order of the kind constants. Only kinds between Prihod and
    // RealizVoz, or between Doveren and Razborka, get a direction word.
    if ((kind >= Prihod && kind <= RealizVoz) || (kind >= Doveren && kind <= Razborka)) {
        // The sign of the kind's OPER column picks the wording: negative means goods leave the
        // warehouse, positive means they arrive, and zero or an unknown kind keeps the plain
        // "Склад: " prefix.
        const int oper = LookupRow(dm.cdsKindDocLU, kind).text("OPER").toInt();
        if (oper < 0)
            prefix = QStringLiteral("Со склада: ");
        else if (oper > 0)
            prefix = QStringLiteral("На склад: ");
    }
    set(QStringLiteral("Sklad"), prefix + skladName);

    const QString postavName = LookupRow(dm.cdsPostavLU, h("POSTAV_ID")).text("NAME");
    set(QStringLiteral("PostavName"), postavName);
    set(QStringLiteral("PostavId"), hs("POSTAV_ID"));

    const LookupRow sotrud(dm.cdsSotrudLU, h("SOTRUD_ID"));
    set(QStringLiteral("SotrudName"), sotrud.text("FIO"));
    set(QStringLiteral("SotrudDolgnost"), sotrud.text("DOLGNOST"));
    set(QStringLiteral("SotrudPser"), sotrud.text("PSER"));
    set(QStringLiteral("SotrudPnum"), sotrud.text("PNUM"));
    set(QStringLiteral("SotrudPdatev"), sotrud.text("PDATEV"));
    set(QStringLiteral("SotrudPvydal"), sotrud.text("PVYDAL"));

    const LookupRow obekt(dm.cdsObektLU, h("OBEKT_ID"));
    const LookupRow skladKor(dm.cdsSlocatLU, h("SKLADKOR_ID"));
    // For Perem, the name and MOL of the "object" come from the receiving warehouse (SKLADKOR_ID).
    // The Centrzat values are still read from OBEKT_ID.
    const bool transfer = kind == Perem;
    const QString obektName = transfer ? skladKor.text("NAME") : obekt.text("NAME");
    const QString obektMol = transfer ? skladKor.text("MOL_FIO") : obekt.text("MOL_FIO");
    set(QStringLiteral("ObektName"), obektName);
    set(QStringLiteral("ObektMOL_FIO"), obektMol);
    set(QStringLiteral("ObektCentrzat_ID"), obekt.text("CENTRZAT_ID"));
    set(QStringLiteral("ObektCentrzat_NAME"), obekt.text("CENTRZAT_NAME"));
    set(QStringLiteral("ObektCentrzat_NAMEOTDEL"), obekt.text("CENTRZAT_NAMEOTDEL"));
    // Rashod and RashodVoz swap the two signatures: on an issue the current user hands over and
    // the object's MOL receives, and on a return the roles reverse. Every other kind leaves both
    // empty.
    const QString user = session.TGL.UserFio;
    set(QStringLiteral("Sdal_FIO"), kind == Rashod ? user : kind == RashodVoz ? obekt.text("MOL_FIO") : QString());
    set(QStringLiteral("Prinal_FIO"), kind == Rashod ? obekt.text("MOL_FIO") : kind == RashodVoz ? user : QString());
    set(QStringLiteral("SkladKorName"), skladKor.text("NAME"));

    const LookupRow pokup(dm.cdsPokupLU, h("POKUP_ID"));
    set(QStringLiteral("PokupName"), pokup.text("NAME"));
    set(QStringLiteral("PokupAdres"), pokup.text("ADRES"));
    set(QStringLiteral("PokupINN"), pokup.text("INN"));
    set(QStringLiteral("PokupKPP"), pokup.text("KPP"));
    set(QStringLiteral("PokupAdresFk"), pokup.text("ADRESFK"));
    set(QStringLiteral("PokupAdresUr"), pokup.text("ADRESUR"));
    set(QStringLiteral("PokupTel"), pokup.text("TELEFON"));
    set(QStringLiteral("PokupBank"), pokup.text("NAME_BANK"));
    set(QStringLiteral("PokupBik"), pokup.text("BIK"));
    set(QStringLiteral("PokupRSchet"), pokup.text("RSCHET"));
    set(QStringLiteral("PokupKSchet"), pokup.text("KSCHET"));
    set(QStringLiteral("PokupRequisites"),
        requisitesLine(pokup.text("NAME"), pokup.text("ADRES"), pokup.text("INN"), pokup.text("KPP"), pokup.text("RSCHET"),
                       pokup.text("NAME_BANK"), pokup.text("BIK"), pokup.text("KSCHET")));
    set(QStringLiteral("CagentName"), LookupRow(dm.cdsCagentLU, h("POKUP_ID")).text("NAME"));
    set(QStringLiteral("RaschetName"), kind == CagentOstatok || kind == CagentRaschet ? context.raschetName : QString());

    const LookupRow firma(dm.cdsFirmLU, h("FIRMA_ID"));
    set(QStringLiteral("FirmaName"), firma.text("NAME"));
    set(QStringLiteral("FirmaINN"), firma.text("INN"));
    set(QStringLiteral("FirmaKPP"), firma.text("KPP"));
    set(QStringLiteral("FirmaAdresFk"), firma.text("ADRESFK"));
    set(QStringLiteral("FirmaAdresUr"), firma.text("ADRESUR"));
    set(QStringLiteral("FirmaTel"), firma.text("TELEFON"));
    set(QStringLiteral("FirmaBank"), firma.text("NAME_BANK"));
    set(QStringLiteral("FirmaBik"), firma.text("BIK"));
    set(QStringLiteral("FirmaRSchet"), firma.text("RSCHET"));
    set(QStringLiteral("FirmaKSchet"), firma.text("KSCHET"));

    QString line2;
    // Only the listed kinds get a second heading line; any other kind prints Line2 empty.
    if (kind == Prihod || kind == PrihodVoz)
        line2 = QStringLiteral("Поставщик: ") + postavName;
    else if (kind == Rashod || kind == RashodVoz || kind == VvodOstSoob || kind == SpisOstSoob)
        line2 = QStringLiteral("Объект: ") + obekt.text("NAME");
    else if (kind == Perem || kind == PeremVoz)
        line2 = QStringLiteral("Склад (назначение): ") + skladKor.text("NAME");
    else if (kind == Realiz || kind == RealizVoz)
        line2 = QStringLiteral("Покупатель: ") + pokup.text("NAME");
    set(QStringLiteral("Line2"), line2);
    set(QStringLiteral("tov_oper"), kind == Sborka ? QStringLiteral("(приходование)") : kind == Razborka ? QStringLiteral("(списание)") : QString());
    set(QStringLiteral("comp_oper"), kind == Sborka ? QStringLiteral("(списание)") : kind == Razborka ? QStringLiteral("(приходование)") : QString());
    set(QStringLiteral("Comment"), hs("COMMENT"));
    set(QStringLiteral("Dopinf"), hs("DOPINF"));
    set(QStringLiteral("Osnovanie"), hs("OSNOVANIE"));

    const Decimal summa = DecimalOrZero(h("SUMMA"));
    set(QStringLiteral("SummaKassa"), money(summa));
    set(QStringLiteral("SummaKassaProp"), moneyWords(summa, uo));
    set(QStringLiteral("SummaRealizProp"), moneyWords(DecimalOrZero(h("SUMMA_REALIZ")), uo));
    set(QStringLiteral("SummaWNDSProp"), moneyWords(DecimalOrZero(h("SUMMA_W_NDS")), uo));
    set(QStringLiteral("SummaNDSProp"), moneyWords(DecimalOrZero(h("SUMMA_NDS")), uo));
    // An inactive lines set counts as zero lines. missingFor() relies on this value being the text
    // "0".
    const int lineCount = lines.isActive() ? lines.rowCount() : 0;
    set(QStringLiteral("KolNaimChislo"), QString::number(lineCount));
    set(QStringLiteral("KolNaim"), NumberToWords(QString::number(lineCount)).trimmed());
    set(QStringLiteral("StavkaNDS"), NumberText(uo.STAVKANDS, 3));
    set(QStringLiteral("StavkaNDS2"), NumberText(uo.STAVKANDS2, 3));
    // Both cost totals, Sum_Summa and DocSumma, are filled only when session.TDOSTUP.RM is 0; any
    // other value leaves them blank.
    const int rm = session.TDOSTUP.RM;
    set(QStringLiteral("DostupRm"), QString::number(rm));
    set(QStringLiteral("Sum_Summa"), rm == 0 ? money(columnSum(lines, "SUMMA")) : QString());
    set(QStringLiteral("Sum_SummaRealiz"), money(columnSum(lines, "SUMMA_REALIZ")));
    set(QStringLiteral("Sum_CompSumma"), money(columnSum(editor.components(), "SUMMA")));
    // Quantities are summed at a scale of three, apart from columnSum, which starts money at two.
    // A missing KOLVO column leaves 0.000.
    Decimal kolvo = Decimal::fromUnits(0, 3);
    if (const Field *f = lines.isActive() ? lines.findField(QStringLiteral("KOLVO")) : nullptr)
        for (int row = 0; row < lines.rowCount(); ++row)
            kolvo = kolvo + DecimalOrZero(lines.valueAt(row, f));
    set(QStringLiteral("SumKolvo"), NumText3(kolvo));
    set(QStringLiteral("SumKolvoProp"), wholeWords(kolvo));
    set(QStringLiteral("Tax1Name"), uo.NALOG1_NAME);
    set(QStringLiteral("Tax2Name"), uo.NALOG2_NAME);
    set(QStringLiteral("SummaTax1"), money(columnSum(lines, "SUMMA_NDS")));
    set(QStringLiteral("SummaTax2"), money(columnSum(lines, "SUMMA_NDS2")));
    set(QStringLiteral("FORMNAME"), context.formName);

    // The totals as the document stores them: the legal forms print these, so
    // the paper agrees with the books to the kopeck.
    set(QStringLiteral("DenedK"), uo.DENEDK);
    set(QStringLiteral("DocSumma"), rm == 0 ? money(summa) : QString());
    set(QStringLiteral("DocSummaRealiz"), money(DecimalOrZero(h("SUMMA_REALIZ"))));
    set(QStringLiteral("DocSummaWNDS"), money(DecimalOrZero(h("SUMMA_W_NDS"))));
    set(QStringLiteral("DocSummaNDS"), money(DecimalOrZero(h("SUMMA_NDS"))));
    set(QStringLiteral("DocSummaNDS2"), money(DecimalOrZero(h("SUMMA_NDS2"))));
    set(QStringLiteral("DocSummaWoNDS"),
        money(DecimalOrZero(h("SUMMA_W_NDS")) - DecimalOrZero(h("SUMMA_NDS")) - DecimalOrZero(h("SUMMA_NDS2"))));
}

QStringList DocumentPrintValues::missingFor(const QString &templateName) const
{
    // withBank is a subset of legal. So Torg12 and the invoice check both the organization
    // requisites and the bank requisites.
    static const QStringList legal{QStringLiteral("RepDocTorg12"), QStringLiteral("RepDocUPD"), QStringLiteral("RepDocSchet"),
                                   QStringLiteral("RepDocSchetFakt"), QStringLiteral("RepDocM15"), QStringLiteral("RepDocTTN")};
    static const QStringList withBank{QStringLiteral("RepDocTorg12"), QStringLiteral("RepDocSchet")};
    static const QStringList cash{QStringLiteral("RepDocKassa"), QStringLiteral("RepDocKassaPKO"),
                                  QStringLiteral("RepDocKassaRKO"), QStringLiteral("RepDocCagent")};
    QStringList missing;
    // A value counts as missing when it is absent or blank after trimming.
    const auto need = [this, &missing](const char *name, const char *what) {
        if (text(QLatin1String(name)).trimmed().isEmpty())
            missing << QString::fromUtf8(what);
    };
    need("NameOrg", "наименование организации");
    if (legal.contains(templateName)) {
        need("INN", "ИНН организации");
        need("KPP", "КПП организации");
        need("AdresOrg", "адрес организации");
        need("Rukovod", "руководитель");
        need("Glavbuh", "главный бухгалтер");
    }
    if (withBank.contains(templateName)) {
        need("Bankname", "банк организации");
        need("BankBik", "БИК банка");
        need("Schet", "расчетный счет");
        need("KorSchet", "корреспондентский счет");
    }
    // The buyer is required by every legal form and also by the sales receipt.
    if (legal.contains(templateName) || templateName == QLatin1String("RepDocCheque"))
        need("PokupName", "покупатель");
    // Cash and settlement forms may have no lines. If fill() never ran, the count is an empty text
    // rather than "0", and this check stays silent.
    if (!cash.contains(templateName) && text(QStringLiteral("KolNaimChislo")) == QLatin1String("0"))
        missing << QStringLiteral("строки документа");
    return missing;
}
