#pragma once

#include <QObject>
#include <QStringList>

class QTableView;

// Sizes a grid's columns to their titles and contents once, when the grid is
// first shown with rows (until rows come, to the titles), so that no title or
// value opens clipped at a fixed 100 px. Columns whose width the window set
// from the stored layout keep it: the user's widths win. Widths stay within
// kMaxWidth; longer values elide at their end.
class ColumnFitter : public QObject
{
public:
    static constexpr int kMinWidth = 40;
    static constexpr int kMaxWidth = 320;

    // Watches the grid; does nothing when it already has a fitter.
    static void attach(QTableView *grid);
    // Columns (named by their header's Qt::UserRole, the field name for
    // dataset grids) whose stored width must not be changed.
    static void keepWidths(QTableView *grid, const QStringList &columns);
    // Fits every column but the kept ones now.
    static void fit(QTableView *grid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ColumnFitter(QTableView *grid);
    void fitOnce();
    void watchModel();

    QTableView *m_grid;
    bool m_shown = false;
    bool m_fittedWithRows = false;
};
