/*
 * Keeps the edited report template and turns each edit into one snapshot step on a QUndoStack.
 * Each editing method checks its target, builds a changed copy of the whole template and passes it
 * to commit. Pushing the command makes QUndoStack call redo at once, which restores that copy into
 * m_template and emits changed. Undo and redo restore the stored before or after snapshot the same
 * way. Objects and bands share one case-insensitive name space, which the name checks enforce.
 */
#include "ReportDesignModel.h"

#include "platform/report/ReportTemplateFile.h"

#include <QUndoCommand>
#include <algorithm>

// One undo step: the whole template before and after. Templates are small,
// and a snapshot can never be undone wrongly the way a hand-made inverse can.
class ReportSnapshotCommand : public QUndoCommand
{
public:
    ReportSnapshotCommand(ReportDesignModel *model, ReportTemplate before, ReportTemplate after, const QString &text)
        : QUndoCommand(text), m_model(model), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    // The model pointer is not owned; pushed commands belong to the model's own stack.
    void undo() override { m_model->restore(m_before); }
    // Also runs when commit pushes the command, which is how an edit takes effect.
    void redo() override { m_model->restore(m_after); }

private:
    ReportDesignModel *m_model;
    ReportTemplate m_before;
    ReportTemplate m_after;
};

namespace {

// Where bands of a type stand in a page, top to bottom.
int bandRank(ReportBandType type)
{
    switch (type) {
    case ReportBandType::PageHeader: return 0;
    case ReportBandType::ReportTitle: return 1;
    case ReportBandType::ColumnHeader: return 2;
    case ReportBandType::GroupHeader: return 3;
    case ReportBandType::MasterData: return 4;
    case ReportBandType::Child: return 5;
    case ReportBandType::GroupFooter: return 6;
    case ReportBandType::Summary: return 7;
    case ReportBandType::PageFooter: return 8;
    }
    // A type not listed gets rank 4, the same as a data band.
    return 4;
}

double clampSize(double value, double least)
{
    // E.g. clampSize(0.3, MinSize) gives 1.0, and clampSize(2500, 0) gives MaxSize.
    return std::clamp(value, least, ReportDesignModel::MaxSize);
}

} // namespace

ReportDesignModel::ReportDesignModel(QObject *parent)
    : QObject(parent)
{
    // Beyond 200 steps, the stack discards the oldest.
    m_undo.setUndoLimit(200);
}

void ReportDesignModel::setTemplate(const ReportTemplate &report)
{
    // History is cleared before the template is replaced, so no snapshot of an earlier template
    // can be undone into it.
    m_undo.clear();
    m_template = report;
    // Marked clean, so isModified stays false until the next edit.
    m_undo.setClean();
    emit changed();
}

void ReportDesignModel::save(const QString &path)
{
    ReportTemplateFile::save(m_template, path);
    // If the file write throws, this line is not reached and the model stays modified.
    m_undo.setClean();
}

void ReportDesignModel::commit(const ReportTemplate &after, const QString &what)
{
    // An edit that leaves the template equal, such as a clamp back to the old value, adds no undo
    // step.
    if (after == m_template)
        return;
    // push calls redo right away, which assigns after to m_template and emits changed.
    m_undo.push(new ReportSnapshotCommand(this, m_template, after, what));
}

void ReportDesignModel::restore(const ReportTemplate &snapshot)
{
    m_template = snapshot;
    emit changed();
}

ReportObjectRef ReportDesignModel::findObject(const QString &name) const
{
    // Searches page, band and object in order; the first case-insensitive match wins.
    for (int p = 0; p < m_template.pages.size(); ++p) {
        const QList<ReportBand> &bands = m_template.pages.at(p).bands;
        for (int b = 0; b < bands.size(); ++b)
            for (int o = 0; o < bands.at(b).objects.size(); ++o)
                if (bands.at(b).objects.at(o).name.compare(name, Qt::CaseInsensitive) == 0)
                    return ReportObjectRef{p, b, o};
    }
    return ReportObjectRef();
}

const ReportObject *ReportDesignModel::object(const QString &name) const
{
    const ReportObjectRef ref = findObject(name);
    // The pointer refers into m_template, which each edit, undo and redo replaces by assignment.
    return ref.isValid() ? &m_template.pages.at(ref.page).bands.at(ref.band).objects.at(ref.object) : nullptr;
}

const ReportBand *ReportDesignModel::band(int page, int band) const
{
    if (page < 0 || page >= m_template.pages.size())
        return nullptr;
    const QList<ReportBand> &bands = m_template.pages.at(page).bands;
    return band >= 0 && band < bands.size() ? &bands.at(band) : nullptr;
}

int ReportDesignModel::findBand(const QString &name, int *page) const
{
    for (int p = 0; p < m_template.pages.size(); ++p) {
        const QList<ReportBand> &bands = m_template.pages.at(p).bands;
        for (int b = 0; b < bands.size(); ++b) {
            if (bands.at(b).name.compare(name, Qt::CaseInsensitive) == 0) {
                // page may be null when only the index is wanted, and it is left untouched when
                // nothing is found.
                if (page)
                    *page = p;
                return b;
            }
        }
    }
    return -1;
}

bool ReportDesignModel::nameTaken(const QString &name, const QString &except) const
{
    // except lets an object or band keep its own name, even in a different letter case, when its
    // other settings change.
    if (!except.isEmpty() && name.compare(except, Qt::CaseInsensitive) == 0)
        return false;
    // Objects and bands share one name space.
    return findObject(name).isValid() || findBand(name) >= 0;
}

QString ReportDesignModel::uniqueName(const QString &prefix) const
{
    // E.g. with Text1 and Text2 taken, the prefix Text yields Text3; the first free number wins,
    // so a gap left by a deletion is reused.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!nameTaken(name))
            return name;
    }
}

QString ReportDesignModel::namePrefix(ReportObjectType type)
{
    switch (type) {
    case ReportObjectType::Text: return QStringLiteral("Text");
    case ReportObjectType::Line: return QStringLiteral("Line");
    case ReportObjectType::Rect: return QStringLiteral("Rect");
    case ReportObjectType::Picture: return QStringLiteral("Picture");
    case ReportObjectType::Barcode: return QStringLiteral("Barcode");
    }
    return QStringLiteral("Object");
}

QString ReportDesignModel::addObject(int page, int bandIndex, ReportObjectType type, const QRectF &rect)
{
    if (!band(page, bandIndex))
        return QString();
    ReportObject object;
    object.type = type;
    object.name = uniqueName(namePrefix(type));
    const bool line = type == ReportObjectType::Line;
    // Positions below 0 become 0, and sizes stay between MinSize (0 for lines, which may be flat)
    // and MaxSize.
    object.rect = QRectF(qMax(0.0, rect.x()), qMax(0.0, rect.y()), clampSize(rect.width(), line ? 0 : MinSize),
                         clampSize(rect.height(), line ? 0 : MinSize));
    // A new barcode gets a barcode type and sample text so it has something to show.
    if (type == ReportObjectType::Barcode) {
        object.barcode = ReportBarcodeType::Code128;
        object.text = QStringLiteral("12345678");
    }
    ReportTemplate after = m_template;
    after.pages[page].bands[bandIndex].objects << object;
    commit(after, QStringLiteral("Добавить объект %1").arg(object.name));
    return object.name;
}

bool ReportDesignModel::removeObject(const QString &name)
{
    const ReportObjectRef ref = findObject(name);
    if (!ref.isValid())
        return false;
    ReportTemplate after = m_template;
    after.pages[ref.page].bands[ref.band].objects.removeAt(ref.object);
    commit(after, QStringLiteral("Удалить объект %1").arg(name));
    return true;
}

bool ReportDesignModel::setObjectRect(const QString &name, const QRectF &rect)
{
    const ReportObjectRef ref = findObject(name);
    if (!ref.isValid())
        return false;
    ReportTemplate after = m_template;
    ReportObject &object = after.pages[ref.page].bands[ref.band].objects[ref.object];
    const bool line = object.type == ReportObjectType::Line;
    object.rect = QRectF(qMax(0.0, rect.x()), qMax(0.0, rect.y()), clampSize(rect.width(), line ? 0 : MinSize),
                         clampSize(rect.height(), line ? 0 : MinSize));
    commit(after, QStringLiteral("Переместить объект %1").arg(name));
    return true;
}

bool ReportDesignModel::changeObject(const QString &name, const ReportObject &changed, const QString &what)
{
    const ReportObjectRef ref = findObject(name);
    if (!ref.isValid() || changed.name.trimmed().isEmpty() || nameTaken(changed.name, name))
        return false;
    ReportTemplate after = m_template;
    ReportObject &object = after.pages[ref.page].bands[ref.band].objects[ref.object];
    // The stored type and the trimmed name override whatever changed carries; a rename needs a
    // non-empty name that no other object or band uses.
    const ReportObjectType type = object.type; // the kind of an object never changes
    object = changed;
    object.type = type;
    object.name = changed.name.trimmed();
    commit(after, what);
    return true;
}

bool ReportDesignModel::setBandHeight(int page, int bandIndex, double height)
{
    const ReportBand *current = band(page, bandIndex);
    if (!current)
        return false;
    // This copy keeps the band's own name, so the name check in changeBand passes.
    ReportBand changed = *current;
    changed.height = clampSize(height, 0);
    return changeBand(page, bandIndex, changed, QStringLiteral("Высота бэнда %1").arg(current->name));
}

bool ReportDesignModel::changeBand(int page, int bandIndex, const ReportBand &changed, const QString &what)
{
    const ReportBand *current = band(page, bandIndex);
    if (!current || changed.name.trimmed().isEmpty() || nameTaken(changed.name, current->name))
        return false;
    ReportTemplate after = m_template;
    ReportBand &target = after.pages[page].bands[bandIndex];
    // Objects and type come from the stored band, so a changed band cannot add, drop or retype
    // them.
    const QList<ReportObject> objects = target.objects;
    const ReportBandType type = target.type;
    target = changed;
    target.objects = objects;
    target.type = type;
    target.name = changed.name.trimmed();
    target.height = clampSize(changed.height, 0);
    commit(after, what);
    return true;
}

int ReportDesignModel::addBand(int page, ReportBandType type)
{
    if (page < 0 || page >= m_template.pages.size())
        return -1;
    ReportTemplate after = m_template;
    QList<ReportBand> &bands = after.pages[page].bands;
    ReportBand band;
    band.type = type;
    band.name = uniqueName(bandTypeName(type));
    // Data bands start 5 mm high with data set MasterDS, and other bands start 10 mm high; a group
    // header starts with condition 0.
    band.height = type == ReportBandType::MasterData ? 5 : 10;
    if (type == ReportBandType::MasterData)
        band.dataSet = QStringLiteral("MasterDS");
    if (type == ReportBandType::GroupHeader)
        band.condition = QStringLiteral("0");
    int position = int(bands.size());
    // When the page has no data band, a group header is appended at the end.
    if (type == ReportBandType::GroupHeader) {
        // Innermost: right before the first data band.
        for (int i = 0; i < bands.size(); ++i)
            if (bands.at(i).type == ReportBandType::MasterData) {
                position = i;
                break;
            }
    } else {
        // The band goes after the last band ranking at or before its own: with PageHeader,
        // MasterData and PageFooter, a Summary (rank 7) goes at index 2, before the footer.
        position = 0;
        for (int i = 0; i < bands.size(); ++i)
            if (bandRank(bands.at(i).type) <= bandRank(type))
                position = i + 1;
    }
    if (type == ReportBandType::GroupFooter) {
        // Closes the innermost group that has no footer yet.
        for (int i = int(bands.size()) - 1; i >= 0; --i) {
            // Scanning from the end finds the last group header that no footer names in its group
            // and links to it; if every header is already closed, the footer stays unlinked.
            if (bands.at(i).type != ReportBandType::GroupHeader)
                continue;
            const QString header = bands.at(i).name;
            const bool closed = std::any_of(bands.cbegin(), bands.cend(), [&](const ReportBand &b) {
                return b.type == ReportBandType::GroupFooter && b.group.compare(header, Qt::CaseInsensitive) == 0;
            });
            if (!closed) {
                band.group = header;
                break;
            }
        }
    }
    bands.insert(position, band);
    commit(after, QStringLiteral("Добавить бэнд %1").arg(band.name));
    // Returns the index where the band was inserted in the page's list.
    return position;
}

bool ReportDesignModel::removeBand(int page, int bandIndex)
{
    const ReportBand *current = band(page, bandIndex);
    if (!current)
        return false;
    ReportTemplate after = m_template;
    // The band's objects go with it, and undo brings back the whole band.
    after.pages[page].bands.removeAt(bandIndex);
    commit(after, QStringLiteral("Удалить бэнд %1").arg(current->name));
    return true;
}
