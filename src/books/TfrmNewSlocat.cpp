/*
 * Builds the storage place form and its warehouse variant on the generic item dialog. The place
 * form takes its title from the record's LEVELI, binds the code and the name, and shows the parent
 * place as a read-only row. The warehouse form adds the responsible employee and sales kind
 * lookups after those rows. Both use one check on LID and NAME.
 */
#include "TfrmNewSlocat.h"

#include "common/RequiredFields.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

TfrmNewSlocat::TfrmNewSlocat(Session &session, DataSet &places, const QString &parentName, bool isNew, QWidget *parent)
    : TfrmNewItem(places, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewSlocat"));
    // The level is read once at construction; e.g. LEVELI 3 gives "Полка", and 5 gives an empty
    // title.
    setItemTitle(levelTitle(places.field(QStringLiteral("LEVELI"))->asInteger()));
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    addLineEdit(QStringLiteral("Код"), QStringLiteral("LID"));
    addLineEdit(QStringLiteral("Наименование"), QStringLiteral("NAME"));
    // Bound to no field: the parent's name is only shown, and the edit takes no focus, so tabbing
    // passes over it.
    auto *parentPlace = new QLineEdit(parentName);
    parentPlace->setObjectName(QStringLiteral("edParent"));
    parentPlace->setReadOnly(true);
    parentPlace->setFocusPolicy(Qt::NoFocus);
    addRow(QStringLiteral("Родительское место"), parentPlace);
}

// Runs after the place constructor, so the warehouse rows come after the parent row, and the
// object name set there is replaced.
TfrmNewSklad::TfrmNewSklad(Session &session, DataSet &places, const QString &parentName, bool isNew, QWidget *parent)
    : TfrmNewSlocat(session, places, parentName, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewSklad"));
    TDM &dm = session.DM();
    addLookupCombo(QStringLiteral("Мат.-отв. лицо"), QStringLiteral("MOL_ID"), &dm.cdsSotrudLU, QStringLiteral("ID"), QStringLiteral("FIO"));
    addLookupCombo(QStringLiteral("Реализация"), QStringLiteral("REALIZ_ID"), &dm.cdsKindRealiz, QStringLiteral("ID"), QStringLiteral("NAME"));
}

// Levels 1 to 4 map to their titles; any other value, 0 and negatives included, gives an empty
// string.
QString TfrmNewSlocat::levelTitle(int level)
{
    switch (level) {
    case 1:
        return QStringLiteral("Склад");
    case 2:
        return QStringLiteral("Стеллаж");
    case 3:
        return QStringLiteral("Полка");
    case 4:
        return QStringLiteral("Ячейка");
    default:
        return QString();
    }
}

// Serves both forms; the warehouse's employee and sales kind are not required.
bool TfrmNewSlocat::check()
{
    return CheckRequiredFields(dataSet(), {{QStringLiteral("Код"), QStringLiteral("LID")}, {QStringLiteral("Наименование"), QStringLiteral("NAME")}}, this);
}
