/*
 * Reads one small header plainly and again after Prepara, and expects the same values, quoting and
 * final error. It then checks that headers prepared with one ValoriNoti share the string of an
 * equal value.
 */
#include "engine/document/LettoreCoppie.h"

#include "common/VelmoraError.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One line for each case: bare number, quoted text, empty text, bare text with spaces around it, a
// Windows-1252 letter, and a label alone.
const QByteArray testata = "\"Tipo\",1\r\n"
                           "\"Utente\",\"ROSSI\"\r\n"
                           "\"Vuoto\",\"\"\r\n"
                           "\"Nome\",  senza virgolette  \r\n"
                           "\"Accentato\",\"Citt\xe0\"\r\n"
                           "\"Senza valore\"\r\n";

// The values of the header as read, and the error its last line gives.
struct Lettura {
    std::vector<std::pair<QString, bool>> valori;
    long errore = 0;
};

// Reads until the end or the first error, keeping the values read before it.
Lettura Leggi(LettoreCoppie& l)
{
    Lettura lettura;
    try {
        while (!l.Finito()) {
            const ListaTesto::Voce& v = l.Valore();
            lettura.valori.emplace_back(v.testo(), v.quotato());
        }
    } catch (const VelmoraError& e) {
        lettura.errore = e.Number();
    }
    return lettura;
}

} // namespace

TEST(LettoreCoppie, PreparatoLeggeGliStessiValoriEQuelliUgualiDiPiuTestateSonoUnaStringa)
{
    LettoreCoppie semplice(testata);
    const Lettura attesa = Leggi(semplice);
    // Five values from six lines: the last has only a label and gives error 62.
    ASSERT_EQ(attesa.valori.size(), 5u);
    EXPECT_EQ(attesa.valori[1], std::make_pair(QStringLiteral("ROSSI"), true));
    EXPECT_EQ(attesa.valori[3], std::make_pair(QStringLiteral("senza virgolette"), false));
    EXPECT_EQ(attesa.valori[4].first, QString::fromUtf8("Citt\u00e0"));
    EXPECT_EQ(attesa.errore, 62);

    LettoreCoppie::ValoriNoti noti;
    std::optional<LettoreCoppie> prima(std::in_place, QByteArray(testata));
    std::optional<LettoreCoppie> seconda(std::in_place, QByteArray(testata));
    prima->Prepara(&noti);
    seconda->Prepara(&noti);
    for (std::optional<LettoreCoppie>* l : {&prima, &seconda}) {
        const Lettura letta = Leggi(**l);
        EXPECT_EQ(letta.valori, attesa.valori);
        EXPECT_EQ(letta.errore, attesa.errore);
    }

    // The first two headers must still be alive here, since the keys in noti point into their
    // bytes.
    std::optional<LettoreCoppie> terza(std::in_place, QByteArray(testata));
    std::optional<LettoreCoppie> quarta(std::in_place, QByteArray(testata));
    terza->Prepara(&noti);
    quarta->Prepara(&noti);
    terza->Valore();
    quarta->Valore();
    const QString utente = terza->Testo();
    // Compares the addresses of the characters, not the text: equal addresses prove one shared
    // string.
    EXPECT_EQ(quarta->Testo().constData(), utente.constData());
}
