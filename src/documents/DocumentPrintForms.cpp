/*
 * Maps a document kind to what its print command offers: either a menu of captioned forms, or one
 * template printed at once. decide() builds every answer from the helpers below, so a menu and a
 * direct print differ only in the direct flag and in whether the captions are filled in.
 */
#include "DocumentPrintForms.h"

#include "DocumentKinds.h"

namespace {

// choosesPrice defaults to false; in decide() only the Perem price form passes true.
PrintForm form(const char *caption, const char *templateName, bool choosesPrice = false)
{
    return PrintForm{QString::fromUtf8(caption), QString::fromUtf8(templateName), choosesPrice};
}

DocumentPrintMenu menu(QVector<PrintForm> forms)
{
    return DocumentPrintMenu{false, std::move(forms)};
}

// A direct print carries exactly one form with an empty caption, because no menu ever shows it.
DocumentPrintMenu directForm(const char *templateName)
{
    return DocumentPrintMenu{true, {form("", templateName)}};
}

} // namespace

// Example: decide(Realiz, true) returns a six-form menu whose first template is RepDoc_Realiz_CP;
// decide(RealizVoz, false) returns a direct print of RepDoc_Realiz.
DocumentPrintMenu DocumentPrintMenu::decide(int kind, bool seller)
{
    // The seller flag changes only the Realiz simplified form and RealizVoz; ZakRealiz and
    // ZakSbRealiz print RepDoc_Realiz either way.
    const char *simpleRealiz = seller ? "RepDoc_Realiz_CP" : "RepDoc_Realiz";
    const char *simple = "Упрощенная форма";
    switch (kind) {
    case Prihod:
        return menu({form(simple, "RepDoc"), form("Приходный ордер (форма М-4)", "RepDocM4")});
    case Rashod:
        return menu({form(simple, "RepDoc"), form("Требование-накладная (форма М-11)", "RepDocM11"),
                     form("Накладная на внутреннее перемещение", "RepDocNaklVP")});
    case RashodVoz:
        return menu({form(simple, "RepDoc"),
                     form("Накладная на внутреннее перемещение (возврат)", "RepDocNaklVPVozvr")});
    case Perem:
        return menu({form(simple, "RepDoc"), form("Форма с ценами реализации", "RepDocCR", true),
                     form("Требование-накладная (форма М-11)", "RepDocM11")});
    case SpisOstSklad:
        return menu({form(simple, "RepDoc"), form("Акт на списание МБП (форма МБ-8)", "RepDocMB8")});
    case Realiz:
        return menu({form(simple, simpleRealiz), form("Накладная на отпуск  на сторону (форма М-15)", "RepDocM15"),
                     form("Товарная накладная (форма ТОРГ-12)", "RepDocTorg12"),
                     form("Товарно-транспортная накладная (форма 1-Т)", "RepDocTTN"),
                     form("Товарный чек", "RepDocCheque"),
                     form("Универсальный передаточный документ", "RepDocUPD")});
    case RealizVoz:
        return directForm(simpleRealiz);
    case PrihKassa:
        return menu({form(simple, "RepDocKassa"), form("Приходный кассовый ордер (форма КО-1)", "RepDocKassaPKO")});
    case RashKassa:
        return menu({form(simple, "RepDocKassa"), form("Расходный кассовый ордер (форма КО-2)", "RepDocKassaRKO")});
    case Doveren:
        return directForm("RepDocM2");
    case Schet:
        return directForm("RepDocSchet");
    case SchetFact:
        return menu({form("Счет-фактура", "RepDocSchetFakt"),
                     form("Универсальный передаточный документ", "RepDocUPD")});
    case Sborka:
    case Razborka:
        return directForm("RepDoc_Sborka");
    case VvodOstKassa:
    case SpisOstKassa:
        return directForm("RepDocKassa");
    case CagentOstatok:
    case CagentRaschet:
        return directForm("RepDocCagent");
    case ZakRealiz:
    case ZakSbRealiz:
        return directForm("RepDoc_Realiz");
    // Any kind not listed, PrihodVoz and PeremVoz among them, prints the plain RepDoc directly.
    default:
        return directForm("RepDoc");
    }
}
