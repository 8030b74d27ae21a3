#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QSlider;

// The field editors that are text boxes and sliders, shared by both editors of the settings.
namespace EditoriTesto {

// The box's whole text into the key at every change, unchanged.
void Copia(QLineEdit* casella, std::function<void(const QString&)> scrivi);

// A whole number 0 to 99: an empty or non-numeric text becomes "0" (selected, so the next digit replaces
// it), a larger number "99", a negative one "0"; decimals round halves to even. filtroTasti: only digits and
// Backspace can be typed (the options dialog); without it anything can, and the rule alone applies.
void Numero(QLineEdit* casella, quint8* campo, bool filtroTasti);

// The slider's position into the key, times fattore (5 for the print sliders); sulRilascio: taken only when
// the mouse lets the slider go (a move by the keyboard alone is not taken).
void Cursore(QSlider* cursore, quint8* campo, int fattore, bool sulRilascio = false);
// The position that shows a stored value: the value divided by fattore, rounded.
int Posizione(int valore, int fattore);

} // namespace EditoriTesto

// A password box. A stored password never enters it: the box shows a fixed placeholder while Password()
// gives the stored value; the operator's first edit empties the box and begins the new password, typed whole.
class CasellaPassword : public QLineEdit {
    Q_OBJECT
public:
    explicit CasellaPassword(QWidget* parent = nullptr);

    // The box in its stored-password state for that password (an empty one leaves the box empty).
    void MostraMemorizzata(const QString& password);
    bool Memorizzata() const { return m_memorizzata; }
    // The stored password while untouched, else the text typed.
    QString Password() const { return m_memorizzata ? m_password : text(); }

signals:
    // The password the box now stands for, at every change.
    void PasswordCambiata(const QString& password);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Cambio();
    void Dimentica();

    QString m_password;
    bool m_memorizzata = false;
    bool m_riempie = false;
};
