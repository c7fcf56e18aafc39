/*
 * Shows three editable combo boxes (article, name and barcode) that list the same goods items,
 * each item carrying its goods ID as item data, plus a serial-number edit. Typing in one box or
 * picking from it resolves a goods ID and selects that ID in the other two boxes, with m_syncing
 * suppressing the signals this raises in them. m_chosen records, per box, the goods its text
 * names. tovarId reads the name box's entry, and the text getters fetch the fields again from the
 * lookup by that ID.
 */
#include "TFrameSelectTovar.h"

#include "common/Language.h"
#include "platform/data/DataSet.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// One box's object name, caption and lookup column.
struct BoxSpec
{
    const char *name;
    const char *caption;
    const char *field;
};

// The order must match the Box enum (Artikul, Name, Ean13), because the constructor turns each
// index into Box(i) and stores the box at m_boxes[i].
const BoxSpec kBoxes[] = {{"cbArtikul", "артикул", "ARTIKUL"}, {"cbName", "наименование", "NAME"}, {"cbEan13", "штрих-код", "EAN13"}};

} // namespace

TFrameSelectTovar::TFrameSelectTovar(Session &session, QWidget *parent, DataSet *goods)
    : QWidget(parent)
    , m_session(session)
    , m_lookup(goods ? goods : &m_session.DM().cdsTovarLU)
{
    setObjectName(QStringLiteral("FrameSelectTovar"));
    MarkAsFrame(this);
    auto *group = new QGroupBox(QStringLiteral("Товар"), this);
    group->setObjectName(QStringLiteral("gbTovar"));
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < BoxCount; ++i) {
        auto *label = new QLabel(QString::fromUtf8(kBoxes[i].caption), group);
        // The label name is the box name with "cb" replaced by "lb", for example "cbArtikul" gives
        // "lbArtikul".
        label->setObjectName(QStringLiteral("lb") + QLatin1String(kBoxes[i].name).mid(2));
        auto *box = new QComboBox(group);
        box->setObjectName(QLatin1String(kBoxes[i].name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // The name box is at least 40 characters wide against 14 for the others, and its column
        // takes three times the stretch.
        box->setMinimumContentsLength(i == Name ? 40 : 14);
        label->setBuddy(box);
        grid->addWidget(label, 0, i);
        grid->addWidget(box, 1, i);
        grid->setColumnStretch(i, i == Name ? 3 : 1);
        m_boxes[i] = box;
        const auto which = Box(i);
        connect(box, &QComboBox::editTextChanged, this, [this, which](const QString &text) { typed(which, text); });
        // Another item of the same text changes no text.
        connect(box, &QComboBox::currentIndexChanged, this, [this, which, box]() { typed(which, box->currentText()); });
    }
    auto *serialLabel = new QLabel(QStringLiteral("серийный номер"), group);
    serialLabel->setObjectName(QStringLiteral("lbSerial"));
    m_serial = new QLineEdit(group);
    m_serial->setObjectName(QStringLiteral("edSerial"));
    m_serial->setMaxLength(30);
    serialLabel->setBuddy(m_serial);
    grid->addWidget(serialLabel, 2, 0);
    // The serial edit spans all three box columns in the row under the labels.
    grid->addWidget(m_serial, 3, 0, 1, BoxCount);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    TranslateFrame(this);
}

void TFrameSelectTovar::fill()
{
    // fill uses each field pointer without a check, so the lookup must have ID, ARTIKUL, NAME and
    // EAN13 when fill runs.
    const Field *id = m_lookup->field(QStringLiteral("ID"));
    for (int i = 0; i < BoxCount; ++i) {
        QComboBox *box = m_boxes[i];
        // The blocker keeps clear, addItem and the reset below from calling typed during the
        // refill; goodsChanged is emitted once at the end instead.
        const QSignalBlocker blocker(box);
        box->clear();
        const Field *field = m_lookup->field(QLatin1String(kBoxes[i].field));
        // The box takes no more text than the column holds.
        box->lineEdit()->setMaxLength(field->size() > 0 ? field->size() : 32767);
        for (int row = 0; row < m_lookup->rowCount(); ++row) {
            const QString text = m_lookup->valueAt(row, field).toString();
            // Empty values are skipped, so a goods item without a barcode has no item in the
            // barcode box; choosing it elsewhere then clears that box.
            if (!text.isEmpty())
                box->addItem(text, m_lookup->valueAt(row, id));
        }
        // Sorting moves each item's data along with its text, so the text-to-ID pairs stay intact.
        box->model()->sort(0);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        m_chosen[i] = -1;
    }
    emit goodsChanged();
}

void TFrameSelectTovar::typed(Box which, const QString &text)
{
    // selectInOthers changes the other boxes, which fires their signals; returning here stops
    // those calls from resolving their cleared or set text again and overwriting m_chosen.
    if (m_syncing)
        return;
    QComboBox *box = m_boxes[which];
    // The item picked from the list (names may repeat), else the first item
    // with the typed text; MatchFixedString compares without regard to case.
    int index = box->currentIndex();
    // For example, if the user picked the second "Bolt" item and the text still reads "bolt", the
    // picked index is kept. Typing "Bol" instead finds nothing, because a fixed-string match needs
    // the whole text, so goodsId becomes -1.
    if (index < 0 || box->itemText(index).compare(text, Qt::CaseInsensitive) != 0)
        index = text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString);
    const int goodsId = index >= 0 ? box->itemData(index).toInt() : -1;
    m_chosen[which] = goodsId;
    selectInOthers(which, goodsId);
    emit goodsChanged();
}

void TFrameSelectTovar::selectInOthers(Box typedBox, int goodsId)
{
    m_syncing = true;
    for (int i = 0; i < BoxCount; ++i) {
        if (i == typedBox)
            continue;
        QComboBox *box = m_boxes[i];
        // A goods item with no item in this box, such as one without a barcode, gives -1 here, and
        // the box then shows empty text.
        const int index = goodsId >= 0 ? box->findData(goodsId) : -1;
        box->setCurrentIndex(index);
        if (index < 0)
            box->setEditText(QString());
        m_chosen[i] = index >= 0 ? goodsId : -1;
    }
    m_syncing = false;
}

int TFrameSelectTovar::tovarId() const
{
    return m_chosen[Name];
}

QString TFrameSelectTovar::lookupText(const char *field) const
{
    if (tovarId() < 0)
        return QString();
    // The value comes from the lookup row for the ID, not from the box text, so any box can have
    // named the goods.
    return m_lookup->lookupValue({QStringLiteral("ID")}, {tovarId()}, QLatin1String(field)).toString();
}

QString TFrameSelectTovar::tovarName() const
{
    return lookupText("NAME");
}

QString TFrameSelectTovar::tovarArtikul() const
{
    return lookupText("ARTIKUL");
}

QString TFrameSelectTovar::tovarEan13() const
{
    return lookupText("EAN13");
}

QString TFrameSelectTovar::serialNumber() const
{
    // The serial number is trimmed and is returned only while a goods item is chosen.
    return tovarId() < 0 ? QString() : m_serial->text().trimmed();
}
