#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTreeWidget;

// The makers of the controls of both editors of the settings: each control named, with the accessible name a
// screen reader says; texts as plain text.
namespace FabbricaControlli {

template <typename T>
T* Controllo(QWidget* genitore, const char* nome, const QString& etichetta = QString());

inline QString T(const char* testo)
{
    return QString::fromUtf8(testo);
}

QLabel* Etichetta(const char* testo, QWidget* genitore = nullptr);
QCheckBox* Casella(QWidget* genitore, const char* nome, const char* testo);
QPushButton* Pulsante(QWidget* genitore, const char* nome, const char* testo, const char* accessibile = nullptr);
QGroupBox* Cornice(QWidget* genitore, const char* nome, const char* titolo = "");
// A page of a form, with the key a tab strip finds it by.
QWidget* Pagina(const char* nome, const char* chiave);
QTabWidget* Strip(QWidget* genitore, const char* nome, const std::vector<std::pair<QWidget*, const char*>>& pagine);
// A slider with one label under each position.
QWidget* Scala(QSlider* cursore, int massimo, const QStringList& etichette);
// The labels of a scale: the first, then quanti numbers from da by passo.
QStringList Passi(const char* primo, int da, int passo, int quanti);
// A folder box with its browse button.
QWidget* Cartella(QLineEdit* casella, QPushButton* pulsante);
QTreeWidget* Elenco(QWidget* genitore, const char* nome, const char* accessibile, const QStringList& colonne);

} // namespace FabbricaControlli

template <typename T>
T* FabbricaControlli::Controllo(QWidget* genitore, const char* nome, const QString& etichetta)
{
    auto* c = new T(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    if (!etichetta.isEmpty())
        c->setAccessibleName(etichetta);
    return c;
}
