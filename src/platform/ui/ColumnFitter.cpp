/*
 * Attaches a fitter object, parented to the grid. It waits for the grid's first Show, then fits
 * the columns on the next event-loop turn. It fits again whenever the model resets, gains rows or
 * changes layout, until one fit has been made while the model had at least one row. Widths come
 * from the larger of the header and content size hints plus 6 px, clamped to 40–320. Hidden
 * columns and those in the grid's kept list are left alone. The kept list and the attached flag
 * live on the grid as dynamic properties.
 */
#include "ColumnFitter.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace {
const char *const KeptProperty = "keptColumnWidths";
const char *const AttachedProperty = "columnFitterAttached";
} // namespace

ColumnFitter::ColumnFitter(QTableView *grid)
    : QObject(grid), m_grid(grid)
{
    // The flag makes attach() skip a second fitter. The fitter is deleted with the grid, its
    // parent.
    grid->setProperty(AttachedProperty, true);
    grid->installEventFilter(this);
}

void ColumnFitter::attach(QTableView *grid)
{
    if (grid->property(AttachedProperty).toBool())
        return;
    new ColumnFitter(grid);
}

void ColumnFitter::keepWidths(QTableView *grid, const QStringList &columns)
{
    QStringList kept = grid->property(KeptProperty).toStringList();
    for (const QString &column : columns)
        if (!kept.contains(column, Qt::CaseInsensitive))
            kept << column;
    grid->setProperty(KeptProperty, kept);
}

void ColumnFitter::fit(QTableView *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    const QStringList kept = grid->property(KeptProperty).toStringList();
    QHeaderView *header = grid->horizontalHeader();
    const QAbstractItemView *view = grid; // the view's size hint is public there
    for (int column = 0; column < model->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const QString name = model->headerData(column, Qt::Horizontal, Qt::UserRole).toString();
        if (!name.isEmpty() && kept.contains(name, Qt::CaseInsensitive))
            continue;
        // For example, a hint of 20 gives 26, raised to 40; a hint of 500 is cut to 320.
        const int wanted = qMax(header->sectionSizeHint(column), view->sizeHintForColumn(column)) + 6;
        grid->setColumnWidth(column, qBound(kMinWidth, wanted, kMaxWidth));
    }
}

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first Show counts; later shows keep whatever widths the user set.
    if (watched == m_grid && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        watchModel();
        // After the window's layout has given the grid its place.
        QTimer::singleShot(0, this, &ColumnFitter::fitOnce);
    }
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::watchModel()
{
    QAbstractItemModel *model = m_grid->model();
    if (!model)
        return;
    const auto rowsCame = [this]() {
        if (!m_fittedWithRows)
            QTimer::singleShot(0, this, &ColumnFitter::fitOnce);
    };
    connect(model, &QAbstractItemModel::modelReset, this, rowsCame);
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsCame);
    connect(model, &QAbstractItemModel::layoutChanged, this, rowsCame);
}

void ColumnFitter::fitOnce()
{
    if (m_fittedWithRows || !m_grid->model())
        return;
    fit(m_grid);
    // With zero rows the fit covers only the titles and the flag stays false, so the next rows
    // that arrive trigger another fit.
    m_fittedWithRows = m_grid->model()->rowCount() > 0;
}
