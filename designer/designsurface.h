#pragma once

#include <QPointer>
#include <QWidget>

class DesignDocument;
class SelectionOverlay;

// The desk the form being designed lies on: the form sits at its own Left and Top, as on the
// screen it was laid out for, and the selection overlay lies over all of it. The surface grows
// with the form and its zoom, so a scroll area around it reaches every part.
class DesignSurface : public QWidget
{
    Q_OBJECT

public:
    explicit DesignSurface(QWidget *parent = nullptr);
    ~DesignSurface() override;

    // Lays the document's form on the surface; nullptr takes the form off (the document still
    // owns it).
    void setDocument(DesignDocument *document);
    SelectionOverlay *overlay() const { return m_overlay; }

    // How large the form shows on the desk (BoardZoom's range and steps); the form itself stays
    // as the layout has it.
    void setZoom(double zoom);
    double zoom() const;
    // What the empty desk says.
    static QString emptyHint();

signals:
    void zoomChanged(double zoom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitToForm();

    QPointer<DesignDocument> m_document;
    QPointer<QWidget> m_form;
    SelectionOverlay *m_overlay;
};
