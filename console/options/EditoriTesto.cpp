/*
 * Ties text boxes and sliders to settings fields: a widget signal writes through a raw pointer or
 * a callback, so the target must outlive the widget. RegolaNumero corrects a text by setting it
 * again, which re-enters it through textChanged, and that second pass stores the value.
 * CasellaPassword keeps the stored password out of the box, with m_memorizzata telling that the
 * placeholder is showing.
 */
#include "console/options/EditoriTesto.h"

#include "common/Italiano.h"

#include <QKeyEvent>
#include <QSlider>
#include <cmath>

namespace {

// Lets through digits, Backspace and keys that type nothing.
class FiltroCifre : public QObject {
public:
    using QObject::QObject;

protected:
    // True swallows the key. Text pasted from the menu is no key press, so it gets past and is
    // left to RegolaNumero.
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_Backspace || tasto->text().isEmpty())
            return false;
        const QChar c = tasto->text().front();
        return !(c >= u'0' && c <= u'9');
    }
};

void RegolaNumero(QLineEdit* casella, quint8* campo)
{
    const QString testo = casella->text();
    const auto numero = Italiano::LeggiDecimale(testo.trimmed());
    if (!numero || *numero < 0) {
        if (testo != QLatin1String("0")) {
            // For "-3" this runs the function again with "0", which stores 0; the selection comes
            // after because setText clears it.
            casella->setText(QStringLiteral("0"));
            casella->setSelection(0, 1);
        } else {
            *campo = 0;
        }
        return;
    }
    // Tested before rounding, so 99.4 becomes 99 and nothing rounds up to 100. A value of 12.5
    // stores 12 while the text stays as typed.
    if (*numero > 99) {
        casella->setText(QStringLiteral("99"));
        return;
    }
    *campo = quint8(Italiano::Arrotonda(*numero));
}

} // namespace

namespace EditoriTesto {

void Copia(QLineEdit* casella, std::function<void(const QString&)> scrivi)
{
    QObject::connect(casella, &QLineEdit::textChanged, casella, [scrivi = std::move(scrivi)](const QString& testo) { scrivi(testo); });
}

void Numero(QLineEdit* casella, quint8* campo, bool filtroTasti)
{
    if (filtroTasti)
        casella->installEventFilter(new FiltroCifre(casella));
    QObject::connect(casella, &QLineEdit::textChanged, casella, [casella, campo] { RegolaNumero(casella, campo); });
}

void Cursore(QSlider* cursore, quint8* campo, int fattore, bool sulRilascio)
{
    // The product must fit 0 to 255 or the cast wraps: position 20 at 5 gives 100.
    const auto prendi = [cursore, campo, fattore] { *campo = quint8(cursore->value() * fattore); };
    if (sulRilascio)
        QObject::connect(cursore, &QSlider::sliderReleased, cursore, prendi);
    else
        QObject::connect(cursore, &QSlider::valueChanged, cursore, prendi);
}

int Posizione(int valore, int fattore)
{
    // Divided as double so that the rounding sees the fraction: 14 at 5 is 2.8 and gives 3.
    // fattore must not be 0.
    return int(Italiano::Arrotonda(double(valore) / fattore));
}

} // namespace EditoriTesto

CasellaPassword::CasellaPassword(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    connect(this, &QLineEdit::textChanged, this, &CasellaPassword::Cambio);
}

void CasellaPassword::MostraMemorizzata(const QString& password)
{
    // Keeps Cambio quiet during setText; the one signal follows when the state is complete.
    m_riempie = true;
    m_password = password;
    m_memorizzata = !password.isEmpty();
    // a fixed placeholder: neither the password nor its length reaches the widget
    setText(m_memorizzata ? QStringLiteral("********") : QString());
    m_riempie = false;
    emit PasswordCambiata(Password());
}

void CasellaPassword::Dimentica()
{
    m_memorizzata = false;
    m_password.clear();
    m_riempie = true;
    clear();
    m_riempie = false;
}

void CasellaPassword::keyPressEvent(QKeyEvent* evento)
{
    // the first key that edits starts the new password in an empty box
    if (m_memorizzata && !isReadOnly()
        && (!evento->text().isEmpty() || evento->key() == Qt::Key_Backspace || evento->key() == Qt::Key_Delete
            || evento->matches(QKeySequence::Paste) || evento->matches(QKeySequence::Cut))) {
        // These keys are done once the box is empty; another key goes on to QLineEdit and begins
        // the new password.
        const bool cancella = evento->key() == Qt::Key_Backspace || evento->key() == Qt::Key_Delete
                              || evento->matches(QKeySequence::Cut);
        Dimentica();
        emit PasswordCambiata(QString());
        if (cancella)
            return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CasellaPassword::Cambio()
{
    if (m_riempie)
        return;
    if (m_memorizzata) {
        // an edit that came another way (a paste by the mouse): the placeholder is no part of the new password
        QString nuova = text();
        nuova.remove(QStringLiteral("********"));
        Dimentica();
        // Queued, so the text is set after this textChanged has finished; m_memorizzata is false
        // by then, and the last line of Cambio announces the new password.
        QMetaObject::invokeMethod(this, [this, nuova] { setText(nuova); }, Qt::QueuedConnection);
        emit PasswordCambiata(QString());
        return;
    }
    emit PasswordCambiata(text());
}
