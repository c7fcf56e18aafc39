#pragma once

#include "DatabaseError.h"
#include "Decimal.h"
#include "Field.h"
#include "FilterExpression.h"
#include "Query.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

// The refusal of a record whose required field is empty, given the field's
// display label. The interface installs the wording of its language; the
// refusal's server text stays "Field '<label>' must have a value", which the
// error explanations recognise.
void SetRequiredFieldText(std::function<QString(const QString &label)> text);
QString RequiredFieldText(const QString &label);

// A client dataset: the rows of a statement (or rows made in memory) kept in
// the client, with a current row, editing states, filters, an order,
// calculated and lookup fields, aggregates, and the change log that apply
// writes back to the update table.
//
// Rows are identified on apply by all their original stored values, so a row
// another workstation changed meanwhile is refused, not overwritten.
class DataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class RowStatus { Unchanged, Inserted, Modified };
    using Bookmark = quint64;
    using Handler = std::function<void(DataSet &)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // ---- structure: fields defined before open keep their type and settings;
    // the statement's other columns get fields of their own at open.
    Field *addField(const QString &name, FieldType type, int sizeOrScale = 0);
    Field *addCalculatedField(const QString &name, FieldType type, int sizeOrScale = 0);
    Field *addLookupField(const QString &name, FieldType type, int sizeOrScale, DataSet *source,
                          const QString &keyFields, const QString &lookupKeyFields,
                          const QString &resultField);
    Field *findField(const QString &name) const;
    Field *field(const QString &name) const; // throws DatabaseError when absent
    Field *fieldAt(int index) const { return m_fields.at(index).get(); }
    int fieldCount() const { return int(m_fields.size()); }
    QList<Field *> fields() const;

    // ---- where the rows come from and go to
    Query &query() { return m_query; }
    const Query &query() const { return m_query; }
    void setUpdateTable(const QString &table);
    QString updateTable() const { return m_updateTable; }
    // Apply each posted or deleted row at once (the usual way of the windows).
    void setApplyOnPost(bool on) { m_applyOnPost = on; }
    bool applyOnPost() const { return m_applyOnPost; }

    void open();      // runs the query; throws DatabaseError
    void openEmpty(); // rows made in memory only
    void close();
    bool isActive() const { return m_state != State::Inactive; }

    // ---- rows as shown (filtered and ordered)
    int rowCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int currentRow() const { return m_current; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    QVariant value(const QString &fieldName) const { return field(fieldName)->value(); }
    void setValue(const QString &fieldName, const QVariant &value) { field(fieldName)->setValue(value); }
    QVariant valueAt(int row, const Field *field) const;
    QString displayTextAt(int row, const Field *field) const;
    RowStatus rowStatus(int row) const;

    // ---- editing (moving to another row posts a pending edit first)
    State state() const { return m_state; }
    void edit();
    void append();
    void insert();
    void post();
    void cancel();
    void remove();
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // ---- search
    bool locate(const QString &fieldNames, const QVariantList &values, bool caseInsensitive = false,
                bool partialKey = false);
    bool locate(const QString &fieldName, const QVariant &value) { return locate(fieldName, QVariantList{value}); }
    // The value of resultField in the first row whose key fields hold keyValues
    // (without moving); invalid when there is none.
    QVariant lookupValue(const QStringList &keyFields, const QVariantList &keyValues,
                         const QString &resultField) const;
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark bookmark);

    // ---- filter and order
    // A text condition such as "(KINDDOC_ID=5 OR KINDDOC_ID=6) AND SKLAD_ID=3";
    // throws DatabaseError for a faulty text or an unknown field.
    void setFilter(const QString &expression);
    QString filter() const { return m_filterText; }
    // A condition in code; the row is read through the accessor.
    using RowAccessor = std::function<QVariant(const QString &fieldName)>;
    void setFilterPredicate(std::function<bool(const RowAccessor &)> predicate);
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }
    // Fields separated by ';' ("NAME;ID"); empty for the order rows came in.
    void setIndexFieldNames(const QString &fields);
    QString indexFieldNames() const { return m_indexFields.join(QLatin1Char(';')); }

    // ---- aggregates over the rows as shown: "SUM(FIELD)", "COUNT(FIELD)", "COUNT(*)".
    // SUM is a Decimal (0 over no rows); COUNT counts rows with a value.
    void addAggregate(const QString &name, const QString &expression);
    QVariant aggregateValue(const QString &name) const;
    Decimal sum(const QString &fieldName) const;

    // ---- views
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // Off: calculated fields follow posts only, not each field change.
    void setAutoCalcFields(bool on) { m_autoCalcFields = on; }
    bool autoCalcFields() const { return m_autoCalcFields; }

    // ---- the change log
    bool hasPendingChanges() const;
    int changeCount() const;
    // Applies in a transaction of its own; throws ApplyError and keeps the
    // changes pending when the database refuses one.
    void applyUpdates();
    void cancelUpdates();

    struct PendingChange
    {
        enum class Kind { Insert, Update, Delete };
        Kind kind;
        QVector<QVariant> values;   // current values (by field index)
        QVector<QVariant> original; // values as read (updates and deletes)
    };
    QList<PendingChange> pendingChanges() const;
    // Marks every pending change as stored (after a successful apply).
    void mergeChangeLog();

    // ---- events, as the windows set them; a "before" handler throws to stop.
    Handler onNewRecord;
    Handler beforeInsert;
    Handler beforeEdit;
    Handler beforePost;
    Handler afterPost;
    Handler beforeDelete;
    Handler afterDelete;
    Handler afterCancel;
    Handler afterScroll;
    Handler afterOpen;
    Handler onCalcFields;

signals:
    void layoutReset();            // everything may have changed
    void rowInserted(int row);     // a row appeared at row
    void rowRemoved(int row);      // the row at row went away
    void rowChanged(int row);      // values of the row changed
    void currentRowChanged(int row);
    void stateChanged(DataSet::State state);
    void fieldValueChanged(Field *field); // a value of the current row changed

private:
    friend class Field;
    struct Row
    {
        Bookmark id = 0;
        QVector<QVariant> values;
        QVector<QVariant> original; // set once a stored row is modified
        RowStatus status = RowStatus::Unchanged;
    };

    Field *createField(const QString &name, FieldType type, int sizeOrScale, FieldKind kind);
    Row *currentRowPtr() const;
    Row *activeRow() const; // the row being calculated, else the current row
    QVariant activeValue(const Field *field) const;
    QVariant rowValue(const Row *row, const Field *field) const;
    void setFieldValue(Field *field, const QVariant &value);
    void checkActive() const;
    void checkBrowseMode(); // posts a pending edit
    void setState(State state);
    void calculate(Row *row);
    void calculateAll();
    void rebuildView(Row *keepCurrent);
    bool rowPasses(const Row *row) const;
    bool rowLess(const Row *a, const Row *b) const;
    void scrollTo(int row, bool force = false);
    void startInsert(int viewPos, qsizetype storagePos);
    void dropRow(Row *row);
    void changed();
    void emitReset();
    void applyAfterPost(Row *row, RowStatus statusBefore, const QVector<QVariant> &backup);

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex; // upper-case name -> index
    Query m_query;
    QString m_updateTable;
    bool m_applyOnPost = false;

    std::vector<std::unique_ptr<Row>> m_rows;    // in the order they came
    std::vector<Row *> m_view;                   // shown: filtered and ordered
    std::vector<std::unique_ptr<Row>> m_deleted; // stored rows deleted, not yet applied
    Bookmark m_nextId = 1;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    QVector<QVariant> m_editBackup;
    Row *m_calcRow = nullptr;
    QSet<int> m_changingFields; // fields whose change handler runs now

    QString m_filterText;
    FilterExpression m_filterExpression;
    std::function<bool(const RowAccessor &)> m_filterPredicate;
    bool m_filtered = false;
    QStringList m_indexFields;

    struct Aggregate { QString name; QString function; int fieldIndex; };
    QList<Aggregate> m_aggregates;

    int m_disableCount = 0;
    bool m_autoCalcFields = true;
    quint64 m_generation = 0; // bumped on every change; keys the caches below
    mutable quint64 m_lookupGeneration = 0;
    mutable QHash<QString, QHash<QString, const Row *>> m_lookupCache;
};

// The database refused a change being applied. The message names the table
// and the row; the change stays pending (or, applied at once, is cancelled).
class ApplyError : public DatabaseError
{
public:
    ApplyError(const QString &message, const QString &serverText, DataSet *dataSet,
               DataSet::PendingChange change)
        : DatabaseError(message, serverText), m_dataSet(dataSet), m_change(std::move(change)) {}
    DataSet *dataSet() const { return m_dataSet; }
    const DataSet::PendingChange &change() const { return m_change; }

private:
    DataSet *m_dataSet;
    DataSet::PendingChange m_change;
};
