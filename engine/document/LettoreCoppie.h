#pragma once

#include "common/ListaTesto.h"
#include "common/VbDate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reads a list-text file of label-value pairs, one pair per line, value by value. The labels are not looked
// at: a value is known by its position. Every failure is a numbered error, as the system's Input # gives it.
class LettoreCoppie {
public:
    explicit LettoreCoppie(const QByteArray& contenuto);

    // Values already decoded, by their bytes: equal values of many headers then share one string.
    using ValoriNoti = std::unordered_map<std::string_view, QString>;

    // Splits and decodes every line's value now (on any thread), so that reading them later only hands them out;
    // with noti, a value met before is that string again (the bytes it is known by must outlive noti).
    void Prepara(ValoriNoti* noti = nullptr);

    bool Finito() const { return m_prossima >= m_righe.size(); }

    // The index of the next line; whether the n lines from there are those of altre from the same index; the n
    // lines from there passed over unread.
    size_t Posizione() const { return m_prossima; }
    bool RigheUguali(const std::vector<QByteArrayView>& altre, size_t n) const;
    void Salta(size_t n);

    // The next value; the labels and values of every pair, for the body sections.
    const ListaTesto::Voce& Valore();
    std::vector<ListaTesto::Voce> Coppia();

    QString Testo() { return Valore().testo(); }
    qint64 Intero(qint64 minimo, qint64 massimo);
    // A whole number of 0 to the enumeration's last member; any other value does not convert to the field.
    template <typename Enumerazione>
    Enumerazione Valore(Enumerazione ultimo)
    {
        return static_cast<Enumerazione>(InteroEnumerazione(ultimo));
    }
    bool Flag();
    VbDate Data();

private:
    qint64 InteroEnumerazione(qint64 ultimo);

    QByteArrayView Riga();

    // The file, and its lines as views into it; only the values read are decoded.
    QByteArray m_contenuto;
    std::vector<QByteArrayView> m_righe;
    size_t m_prossima = 0;
    ListaTesto::Voce m_valore;
    std::vector<std::optional<ListaTesto::Voce>> m_valori;   // prepared: each line's value, if it has one
};
