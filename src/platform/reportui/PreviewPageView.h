#pragma once

#include <QWidget>

class PreviewState;

// One page of the preview, drawn by ReportPainter at the state's zoom, with
// the found texts marked.
class PreviewPageView : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewPageView(const PreviewState &state, QWidget *parent = nullptr);

    void setScale(double scale);
    double scale() const { return m_scale; }
    double dotsPerMm() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PreviewState &m_state;
    double m_scale = 1.0;
};
