/*
 * Writes one PDF, then puts it through four stages in turn inside a single benchmark iteration:
 * the component on its worker thread, the same object called directly, a Python script, and curl.
 * The stages share the sink and the flag ok, so a failure stops the sends of the later loops. The
 * script has to come before curl, since it writes the message file that curl uploads. Rates and
 * CPU costs are published only once the sink's counts match what was sent.
 */
#include "components/smtp/objAppSmpt.h"
#include "bench/SinkSmtpVeloce.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <string>

// E-mails a second over loopback to one plain-socket SMTP server that checks and counts each message but
// keeps none, so that the clients are measured, not the server: one SMTP session each, the same 100 kB PDF
// attached, through the SMTP object of the sending component, through python3 smtplib building and sending
// the same message each time, and through a loop of curl processes sending a message built once.
namespace {

constexpr int Messaggi = 100;
constexpr int MessaggiCurl = 30;

// Run with -c, so sys.argv[0] is "-c" and the port is sys.argv[1]. Imports, reading the PDF and
// writing the CRLF copy for curl come before the clock starts; the elapsed seconds are all it
// prints, and the caller parses them as a number.
const char* const scriptSmtplib = R"(
import sys, time, smtplib
from email.message import EmailMessage
porta, pdf, n, uscita = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
dati = open(pdf, 'rb').read()
def messaggio(i):
    m = EmailMessage()
    m['From'] = 'Ufficio <ufficio@velmora.localhost>'
    m['To'] = 'Mario <mario@example.it>'
    m['Subject'] = 'Documento %d' % i
    m.set_content('Gentile cliente,\nin allegato il documento.\n')
    m.add_attachment(dati, maintype='application', subtype='pdf', filename='documento.pdf')
    return m
primo = messaggio(0)
open(uscita, 'wb').write(primo.as_bytes(policy=primo.policy.clone(linesep='\r\n')))
inizio = time.perf_counter()
for i in range(n):
    with smtplib.SMTP('127.0.0.1', porta) as s:
        s.send_message(messaggio(i))
print(time.perf_counter() - inizio)
)";

// CPU seconds of this process (RUSAGE_SELF) or of its ended children (RUSAGE_CHILDREN).
double SecondiCpu(int chi)
{
    rusage uso{};
    getrusage(chi, &uso);
    // User plus system time: 1 s and 0 s with 700,000 and 500,000 microseconds give 2.2.
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// The message set up on the component's SMTP object; false when the attachment cannot be read.
bool Prepara(OggettoSmtp& oggetto, const QString& server, const QString& pdf, int numero)
{
    // The object is reused from message to message, and recipient and attachment are added rather
    // than assigned, so it is cleared first.
    oggetto.Pulisci();
    MessaggioEmail& m = oggetto.Messaggio();
    m.server = server;
    m.nomeMittente = QStringLiteral("Ufficio");
    m.indirizzoMittente = QStringLiteral("ufficio@velmora.localhost");
    m.oggetto = QStringLiteral("Documento %1").arg(numero);
    m.corpo = QStringLiteral("Gentile cliente,\r\nin allegato il documento.\r\n");
    oggetto.AggiungiDestinatario(QStringLiteral("Mario"), QStringLiteral("mario@example.it"), 1);
    return oggetto.AggiungiAllegato(pdf) == 0;
}

// One session on the worker thread, as the component sends.
bool InviaConIlComponente(objAppSmpt& smtp, const QString& server, const QString& pdf, int numero)
{
    OggettoSmtp& oggetto = *smtp.objSMTP;
    if (!Prepara(oggetto, server, pdf, numero))
        return false;
    // Stays -1 when InviaAsincrono() returns false, so a send that did not start counts as failed.
    long codice = -1;
    QEventLoop attesa;
    // With attesa as context, a signal from the worker thread is queued to this one: codice is
    // written here without a race, and a signal that arrives before exec() waits for the loop
    // instead of calling quit() too early.
    const auto connessione = QObject::connect(&oggetto, &OggettoSmtp::Inviato, &attesa, [&](long c) {
        codice = c;
        attesa.quit();
    });
    if (oggetto.InviaAsincrono())
        attesa.exec();
    // The lambda refers to locals of this call, while the SMTP object lives on to the next
    // message.
    QObject::disconnect(connessione);
    return codice == 0;
}

void BM_InvioEmailAlSink(benchmark::State& state)
{
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("documento.pdf"));
    const QString eml = cartella.filePath(QStringLiteral("messaggio.eml"));
    {
        QByteArray dati(100 * 1024, '\0');
        for (char& c : dati)
            c = char(QRandomGenerator::global()->bounded(256));
        // The file closes at the end of this block, so it is flushed before a client reads it: 9
        // bytes of header and 102,400 random ones.
        QFile file(pdf);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n" + dati);
    }
    SinkSmtpVeloce sink;
    if (sink.Porta() <= 0) {
        state.SkipWithError("the SMTP sink did not start");
        return;
    }
    double nostri = 0, sincroni = 0, smtplib = 0, curl = 0;
    double cpuNostri = 0, cpuSincroni = 0, cpuSmtplib = 0;
    bool ok = true;
    const char* fallito = "";
    std::string motivo;
    for (auto _ : state) {
        objAppSmpt smtp;
        // the process's CPU less the sink's thread
        const auto cpuNostra = [&] { return SecondiCpu(RUSAGE_SELF) - sink.SecondiCpu(); };
        QElapsedTimer tempo;
        double cpu = cpuNostra();
        tempo.start();
        for (int i = 0; i < Messaggi && ok; ++i)
            ok = InviaConIlComponente(smtp, sink.Server(), pdf, i);
        nostri = tempo.nsecsElapsed() / 1e9;
        cpuNostri = cpuNostra() - cpu;
        cpu = cpuNostra();
        tempo.restart();
        // Invia() gives its result directly, with no event loop to wait in.
        for (int i = 0; i < Messaggi && ok; ++i)
            ok = Prepara(*smtp.objSMTP, sink.Server(), pdf, i) && smtp.objSMTP->Invia() == 0;
        sincroni = tempo.nsecsElapsed() / 1e9;
        cpuSincroni = cpuNostra() - cpu;
        // Names the stage to blame if ok is false at the end; it moves on as each stage passes.
        fallito = ok ? "smtplib" : "the component";

        // Children count only once they have been waited for, so the second reading follows
        // waitForFinished().
        cpu = SecondiCpu(RUSAGE_CHILDREN);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(scriptSmtplib), QString::number(sink.Porta()), pdf,
                      QString::number(Messaggi), eml});
        ok = ok && python.waitForFinished(300000) && python.exitCode() == 0;
        // Output that is not a number gives 0, which the check after the loop reports as a
        // failure.
        smtplib = python.readAllStandardOutput().trimmed().toDouble();
        cpuSmtplib = SecondiCpu(RUSAGE_CHILDREN) - cpu;   // the interpreter's start included
        if (ok && smtplib > 0)
            fallito = "curl";

        // Includes starting a curl process for each message.
        tempo.restart();
        for (int i = 0; i < MessaggiCurl && ok; ++i) {
            QProcess invio;
            invio.start(QStringLiteral("curl"),
                        {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--url"),
                         QStringLiteral("smtp://127.0.0.1:%1").arg(sink.Porta()), QStringLiteral("--mail-from"),
                         QStringLiteral("ufficio@velmora.localhost"), QStringLiteral("--mail-rcpt"),
                         QStringLiteral("mario@example.it"), QStringLiteral("-T"), eml});
            ok = invio.waitForFinished(30000) && invio.exitCode() == 0;
            if (!ok)
                motivo = invio.readAllStandardError().toStdString();
        }
        curl = tempo.nsecsElapsed() / 1e9;
    }
    if (!ok || smtplib <= 0) {
        state.SkipWithError((std::string("a send failed: ") + fallito + " " + motivo).c_str());
        return;
    }
    // 3 * 100 + 30 = 330 messages. The sink counts over the whole function, so this holds for one
    // iteration only.
    if (sink.Accettati() != 3 * Messaggi + MessaggiCurl || sink.Scartati() != 0) {
        state.SkipWithError("the sink did not accept every message");
        return;
    }
    state.counters["nostro_email_al_s"] = Messaggi / nostri;
    state.counters["nostro_nel_chiamante_email_al_s"] = Messaggi / sincroni;
    state.counters["smtplib_email_al_s"] = Messaggi / smtplib;
    state.counters["curl_email_al_s"] = MessaggiCurl / curl;
    // Both sent the same number, so the times compare directly: 0.5 s against 0.25 s gives 2, the
    // component being twice as fast.
    state.counters["rapporto_su_smtplib"] = smtplib / nostri;
    state.counters["nostro_cpu_ms_per_email"] = cpuNostri * 1000 / Messaggi;
    state.counters["nostro_nel_chiamante_cpu_ms_per_email"] = cpuSincroni * 1000 / Messaggi;
    state.counters["smtplib_cpu_ms_per_email"] = cpuSmtplib * 1000 / Messaggi;
    // A mean over the messages of all the stages, not the component's alone.
    state.counters["byte_per_email"] = double(sink.Byte()) / sink.Accettati();
}

} // namespace

// One iteration already holds every send; its own time is the sum of the stages, so the counters
// carry the comparison.
BENCHMARK(BM_InvioEmailAlSink)->Iterations(1)->Unit(benchmark::kSecond);
