#pragma once

#include "LineArithmetic.h"
#include "platform/data/DataSet.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>

class Session;

// Whether a document may be changed in the window that opens it.
struct EditabilityInput
{
    bool periodOpen = false;
    int accessLevel = 0;      // the user's level at the current warehouse
    bool isNew = false;
    int currentWarehouse = -2; // -2: all warehouses
    int kind = 0;
    int docWarehouse = -1;
    bool mayInsertKind = false;
    bool mayEditKind = false;
};
struct Editability
{
    bool editable = false;
    bool refusedByKindRight = false; // an existing document of a kind the user may not edit
};
Editability DecideEditability(const EditabilityInput &in);

// One open document: its header, goods lines and component lines in client
// datasets, the state of the editing window, the line commands, the checks
// before saving and the save itself. The window shows it and asks the user;
// everything it decides lives here so it runs without a window too.
class DocumentEditor : public QObject
{
    Q_OBJECT

public:
    enum class LineTarget { Line, Component };
    enum class LineDialogResult { Cancel, Ok, OkAndAddNext };
    // The line dialog: edits the current (appended or edited) row of lines()
    // or components(); adding tells which.
    using LineDialog = std::function<LineDialogResult(DocumentEditor &, LineTarget, bool adding)>;

    DocumentEditor(Session &session, int docId, bool isNew, bool filledOnServer, QObject *parent = nullptr);

    Session &session() const { return m_session; }
    ~DocumentEditor() override;

    DataSet &header() { return m_doc; }
    DataSet &lines() { return m_lines; }
    DataSet &components() { return m_components; }

    // Reads the document and decides whether it may be changed. Returns the
    // message to show when the kind's edit right is missing (else empty).
    QString open();
    void close();

    int docId() const { return m_docId; }
    int kind() const { return m_kind; }
    QString kindName() const;
    bool isNew() const { return m_isNew; }
    bool filledOnServer() const { return m_filledOnServer; }
    bool periodOpen() const { return m_periodOpen; }
    bool isEditable() const { return m_editable; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    int warehouse() const;
    bool isRealiz() const;
    int ndsVariant() const;
    QDate periodStart() const { return m_periodStart; }
    QDate periodEnd() const { return m_periodEnd; }

    // 1..8: the sales price a printed form shows; -1 none.
    int salesPriceNumber() const { return m_salesPriceNumber; }
    void setSalesPriceNumber(int n);

    // Kind name, number and the state: " [новый]", " [редактирование]" or
    // " [просмотр]", then " *" while modified.
    QString caption() const;

    // The checks before saving; each failure with its message and the field
    // to focus. today is the workstation's date.
    struct CheckFailure
    {
        QString message;
        QString focusField;
    };
    QList<CheckFailure> check(const QDate &today = QDate::currentDate()) const;

    // Stores header, lines and components in one transaction (and for a
    // receipt the goods' supplier and book price). Throws DatabaseError (an
    // ApplyError for a refused row): then nothing is stored and the document
    // stays modified with everything pending.
    void save();
    // Drops the changes; a new document's header row is deleted.
    void discard();

    // Settlements: the sign of the amount follows the chosen button.
    bool amountIsPositive() const;
    void setAmountSign(bool positive);

    // Line commands.
    void setLineDialog(LineDialog dialog) { m_lineDialog = std::move(dialog); }
    void addLines();
    void editLine();
    // A goods line set up without the dialog (a scanned barcode): fill sets
    // the appended line and returns the refusal to show, or empty to keep
    // it. Returns the refusal; nothing changes then.
    QString addLine(const std::function<QString()> &fill);
    // The line at row changed the same way (one more of a scanned goods).
    QString changeLine(int row, const std::function<QString()> &change);
    void removeLine();
    void moveLine(int delta); // -1 up, +1 down
    void sortLines(const QString &goodsColumn); // "ARTIKUL" or "NAME"
    void addComponents();
    void editComponent();
    void removeComponent();
    void recalcTotals();

signals:
    void stateChanged(); // caption, modified or editability changed

private:
    void appendLine(DataSet &target, int dirFlag);
    // Keeps the line set up without the dialog, or drops it on a refusal.
    QString finishLine(const QString &refusal, bool wasModified);
    QString oldValuesText(DataSet &target) const;
    void updateComponentsOf(int lineId, int goodsId, const Decimal &lineQuantity);
    void applySlocats();
    void updateGoodsAfterReceipt();

    Session &m_session;
    int m_docId;
    bool m_isNew;
    bool m_filledOnServer;
    int m_kind = 0;
    bool m_periodOpen = false;
    bool m_editable = false;
    bool m_modified = false;
    bool m_loading = false;
    int m_salesPriceNumber = -1;
    QDate m_periodStart, m_periodEnd;
    DataSet m_doc, m_lines, m_components, m_users;
    std::unique_ptr<LineArithmetic> m_lineRules, m_componentRules;
    LineDialog m_lineDialog;
};
