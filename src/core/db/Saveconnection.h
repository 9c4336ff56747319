#pragma once
// The session a save runs in, connected again when it was lost: the one place where a save
// reconnects before its transaction.
//
//   TAbsDBConnect* connection = ConnectionForSave(App().MainConnection);  // before the save's first statement
//   ... the save's reads (checks, locks) ...
//   SaveTransaction transaction(connection);
//
// A statement that finds its session lost fails, and only the next one connects again: a
// statement must never slip into a new session outside the transaction it was meant for. A save
// whose session ended since the window's last statement (the server restarted, an administrator
// or an idle time-out ended it, the connection was cut, an earlier statement found it lost) would
// so fail once for nothing and store only when the teacher tries again. So every save asks for
// its connection here before its first statement (its checks read too): a session gone is
// connected again and set up again as every new session is (character set, mode, session
// variables: the connection's own set-up after each connect). Nothing is sent for a session that
// is there: the check only looks at the socket.
//
// Never inside an open transaction: what the transaction wrote went with the lost session, and
// a new one would let the rest of the save run without it. The save's next statement then fails
// as the transaction's loss, and the save after it finds the session closed and connects again.
// A connect that fails leaves the connection unconnected: the save's statements fail as they do
// without a server.
class TAbsDBConnect;

TAbsDBConnect* ConnectionForSave(TAbsDBConnect* connection);
