/*
 * Splits the program's arguments into the game's own and the rest, reads the game's own into a
 * TCommandLine, and carries that out on the window. TakeCommandLine collects the options and ends
 * in ParseCommandLine. A problem found there is stored as text in Error, not thrown, and a later
 * check replaces the text of an earlier one. ApplyCommandLine acts on the result without looking
 * at Error, so that is for its caller to check first.
 */
#include "shell/qt/CommandLine.h"

#include <QCommandLineParser>

#include "match/Match.h"
#include "net/Providers.h"
#include "net/Session.h"
#include "net/Slots.h"
#include "net/enet/SessionKey.h"
#include "net/router/InternetAddress.h"
#include "settings/qt/RecordText.h"
#include "shell/qt/InputPlayer.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/ReplayWatcher.h"
#include "shell/shell.h"

namespace {
// The options, with the texts --help shows.
void AddOptions(QCommandLineParser& p) {
  p.setApplicationDescription("OrbaFulm: bombs, wood and flames for up to four players.");
  p.addOptions({
      {{"h", "help"}, "Show these options."},
      {"server", "Check Is Server: create the network session."},
      {"client", "Check Is Client: join the network session."},
      {"spectate", "With --client: join to watch, steering no player."},
      {"session", "The session to create or join (instead of the settings').", "NAME"},
      {"name", "This machine's player name in the session (instead of the settings').", "NAME"},
      {"host",
       "A host address to ask for the session, besides the local network; with :PORT, the "
       "host's game port too (as a friend on the internet gives it).",
       "ADDRESS[:PORT]"},
      {"password", "The session's password, for this run (the same on every machine).", "PASSWORD"},
      {"port", QString("The game port (%1).").arg(GamePort), "N"},
      {"input", "Play an input script: Start, Enter, then its keys at its ticks.", "FILE"},
      {"replay", "Watch a replay file in the window.", "FILE"},
      {"quit-at-end", "With --replay: close after its last frame, printing the frames shown."},
  });
}

// Overwrites a password in the program's arguments, so that the process list no longer shows it.
void Blank(char* text) {
  for (; *text; ++text) *text = '*';
}

// --host ADDRESS[:PORT]: a port there is the game port, as --port says it (both: the same).
void ReadHostOption(const QCommandLineParser& p, TCommandLine& line) {
  if (!p.isSet("host")) return;
  // Starts from the value of --port or the default, for an address that names none; with --host
  // pc:6000 and --port 5000 the two differ and Error says so.
  uint16_t port = line.Port;
  if (std::string e = SplitHostAndPort(p.value("host").trimmed().toStdString(), line.Host, port);
      !e.empty())
    line.Error = "--host: " + e;
  else if (p.isSet("port") && port != line.Port)
    line.Error =
        "--host names port " + std::to_string(port) + ", --port " + std::to_string(line.Port);
  line.Port = port;
}

// --replay and --quit-at-end; a replay is watched alone, without a script or a network role.
void ReadReplayOptions(const QCommandLineParser& p, TCommandLine& line) {
  line.Replay = p.value("replay").toStdString();
  line.QuitAtEnd = p.isSet("quit-at-end");
  if (line.QuitAtEnd && line.Replay.empty()) line.Error = "--quit-at-end needs --replay";
  if (!line.Replay.empty() && (!line.Input.empty() || line.Server || line.Client))
    line.Error = "--replay is watched alone: not with --input, --server or --client";
}
}  // namespace

std::string CommandLineUsage() {
  QCommandLineParser p;
  AddOptions(p);
  // Qt writes this placeholder instead of the program's name while no application object exists.
  return p.helpText().replace("<executable_name>", "orbafulm").toStdString();
}

TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser p;
  AddOptions(p);
  TCommandLine line;
  line.Port = GamePort;
  // parse only reports a bad line, where process would print the message and end the program
  // itself.
  if (!p.parse(arguments)) {
    line.Error = p.errorText().toStdString();
    return line;
  }
  line.Server = p.isSet("server");
  line.Client = p.isSet("client");
  if (line.Server && line.Client) line.Error = "--server and --client exclude each other";
  line.Spectate = p.isSet("spectate");
  if (line.Spectate && !line.Client) line.Error = "--spectate needs --client";
  line.Session = ToRecordText(p.value("session"));
  line.Player = ToRecordText(p.value("name"));
  line.SessionKey = SessionKeyOf(p.value("password").toStdString());
  if (p.isSet("port")) {
    bool ok = false;
    uint port = p.value("port").toUInt(&ok);
    // toUInt gives 0 on failure, and the cast below would turn 65536 into 0, so the range is
    // checked on the wider type.
    if (!ok || port == 0 || port > 65535) line.Error = "--port must be 1..65535";
    line.Port = static_cast<uint16_t>(port);
  }
  // Has to follow the --port step, whose result it starts from and compares with.
  ReadHostOption(p, line);
  line.Input = p.value("input").toStdString();
  if (!line.Input.empty()) {
    std::string error = LoadScript(line.Input, line.Script);
    if (!error.empty()) {
      line.Error = error;
      line.Script.clear();  // nothing of a faulty script is played
    }
  }
  ReadReplayOptions(p, line);
  if (!p.positionalArguments().isEmpty())
    line.Error = "unexpected argument " + p.positionalArguments().first().toStdString();
  return line;
}

TCommandLine TakeCommandLine(int& argc, char** argv) {
  // An option added in AddOptions must be listed here too, or it stays in argv unread; --help is
  // in neither list and so is left there.
  static const QStringList flags = {"--server", "--client", "--spectate", "--quit-at-end"};
  static const QStringList valued = {"--session", "--name",   "--host",    "--port",
                                     "--input",   "--replay", "--password"};
  QStringList ours = {QString::fromLocal8Bit(argv[0])};
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    const QString key = arg.section('=', 0, 0);
    if (flags.contains(arg) || (valued.contains(key) && arg.contains('='))) {
      ours << arg;
      // The copy in ours is already made, so blanking argv changes nothing that is parsed; the 10
      // characters of --password and 1 for the equals sign lead to the value.
      if (key == "--password") Blank(argv[i] + key.size() + 1);
    } else if (valued.contains(arg)) {
      ours << arg;
      // The next argument is taken as the value whatever it looks like, and ++i keeps the loop
      // from seeing it again.
      if (i + 1 < argc) ours << QString::fromLocal8Bit(argv[++i]);
      if (arg == "--password" && i < argc) Blank(argv[i]);
    } else {
      // kept never passes i, so closing the gaps in place overwrites no argument still to be read.
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return ParseCommandLine(ours);
}

void ApplyCommandLine(const TCommandLine& line, TMainForm& window) {
  NetRunNames = {line.Session, line.Player, line.Host, line.SessionKey};
  if (!line.Host.empty()) window.Guard([&] { Session->AddHostAddress(line.Host); });
  if (line.Server) window.Guard(ToggleServerRole);
  // Comes before the join below, so that it already runs with no slots wanted.
  if (line.Spectate) SlotsWanted = 0;
  if (line.Client) window.ToggleClientRoleShowingProgress();
  window.SyncMenu();
  // The window is the player's QObject parent and deletes it, so no pointer is kept.
  if (!line.Input.empty()) new TInputPlayer(line.Script, window);
  if (!line.Replay.empty()) WatchReplay(line.Replay, window, line.QuitAtEnd);
}
