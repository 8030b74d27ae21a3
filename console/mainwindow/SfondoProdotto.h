#pragma once

#include <QLabel>
#include <QWidget>

// The product's picture with its name, maker, version and revision over it, shared by the About and the
// splash windows. The console is version 5.03.0047.
class SfondoProdotto : public QWidget {
    Q_OBJECT
public:
    static constexpr int major = 5;
    static constexpr int minor = 3;
    static constexpr int revisione = 47;

    QLabel* lblProductName;
    QLabel* lblCompanyProduct;
    QLabel* lblVersion;
    QLabel* lblRevisione;
    QLabel* lblCompany;

    explicit SfondoProdotto(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void paintEvent(QPaintEvent* evento) override;
    // A white label of that font over the picture.
    QLabel* Etichetta(const char* nome, const QString& testo, const char* famiglia, double punti, bool grassetto,
                      bool corsivo, const QRect& posto);
};
