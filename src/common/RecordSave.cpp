#include "RecordSave.h"

#include "platform/data/Apply.h"
#include "platform/data/DataSet.h"

#include <QPair>

namespace {

using EnteredValues = QVector<QPair<Field *, QVariant>>;

EnteredValues enteredValues(const DataSet &dataSet)
{
    EnteredValues values;
    for (Field *f : dataSet.fields())
        if (f->kind() == FieldKind::Data)
            values.append({f, f->value()});
    return values;
}

// Back into edit with the values the user had entered. Change rules may write
// into fields already restored, so a second pass puts those back too.
void reenter(DataSet &dataSet, bool inserting, const EnteredValues &values)
{
    if (inserting)
        dataSet.append();
    else
        dataSet.edit();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &[field, value] : values) {
            const bool readOnly = field->isReadOnly();
            field->setReadOnly(false);
            try {
                field->setValue(value);
            } catch (...) {
                field->setReadOnly(readOnly);
                throw;
            }
            field->setReadOnly(readOnly);
        }
    }
}

class ApplyAtOnce
{
public:
    explicit ApplyAtOnce(DataSet &dataSet) : m_dataSet(dataSet), m_was(dataSet.applyOnPost()) { dataSet.setApplyOnPost(true); }
    ~ApplyAtOnce() { m_dataSet.setApplyOnPost(m_was); }
    ApplyAtOnce(const ApplyAtOnce &) = delete;
    ApplyAtOnce &operator=(const ApplyAtOnce &) = delete;

private:
    DataSet &m_dataSet;
    bool m_was;
};

// Stores the record being edited with store(), which throws DatabaseError for
// a refusal after undoing whatever of it stayed pending.
RecordSaveResult saveWith(DataSet &dataSet, const std::function<void()> &store)
{
    RecordSaveResult result;
    const bool editing = dataSet.isEditing();
    const bool inserting = dataSet.state() == DataSet::State::Insert;
    const EnteredValues entered = editing ? enteredValues(dataSet) : EnteredValues();
    const Field *id = dataSet.findField(QStringLiteral("ID"));
    try {
        store();
    } catch (const DatabaseError &error) {
        result.error = error.message();
        // Into edit again with what the user entered.
        if (editing && !dataSet.isEditing())
            reenter(dataSet, inserting, entered);
        if (id && dataSet.isEditing())
            result.id = id->asInteger();
        return result;
    }
    // The posted row is current; the ID finds it again wherever the order put it.
    if (id) {
        result.id = id->asInteger();
        dataSet.locate(QStringLiteral("ID"), result.id);
    }
    result.saved = true;
    return result;
}

} // namespace

RecordSaveResult SaveEditedRecord(DataSet &dataSet)
{
    // Applied at once whatever the dataset's own mode: the dataset then undoes
    // a refused change itself instead of keeping it pending.
    return saveWith(dataSet, [&dataSet]() {
        const ApplyAtOnce atOnce(dataSet);
        dataSet.post();
    });
}

RecordSaveResult SaveEditedRecord(DataSet &dataSet, const QList<DataSet *> &companions, const std::function<void()> &after)
{
    return saveWith(dataSet, [&]() {
        const bool atOnce = dataSet.applyOnPost();
        dataSet.setApplyOnPost(false);
        bool posted = false;
        try {
            dataSet.post();
            posted = true;
            applyUpdates(QList<DataSet *>{&dataSet} + companions, dataSet.query().database(), {}, after);
        } catch (const DatabaseError &) {
            dataSet.setApplyOnPost(atOnce);
            // Nothing of the record stays pending: it goes back to what was stored.
            if (posted)
                dataSet.cancelUpdates();
            throw;
        }
        dataSet.setApplyOnPost(atOnce);
    });
}
