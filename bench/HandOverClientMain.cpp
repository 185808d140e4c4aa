// The baseline of handover_bench: a client that links QtCore alone and sends the program's own
// hand-over message with the program's own code. handover_client SOCKET FILE...; status 0 when
// the running program took the files.
#include "HandOverClient.h"
#include "HandOverMessage.h"

#include <QStringList>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QStringList files;
    for (int i = 2; i < argc; ++i)
        files.append(QString::fromLocal8Bit(argv[i]));
    const auto sent =
        qrl::handover::send(QString::fromLocal8Bit(argv[1]), qrl::handover::encode(files), 3000);
    return sent == qrl::handover::Sent::Taken ? 0 : 1;
}
