using System;
using System.Reflection;
using System.Threading;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// Gives back the control that open UnitControls hold when the process ends: at ProcessExit
    /// (Main returns, Environment.Exit, an unhandled exception) and at SIGINT and SIGTERM. Mono
    /// raises Console.CancelKeyPress only for a terminal and runs nothing at SIGTERM, so under Mono
    /// a thread waits for both signals through Mono.Posix's UnixSignal, gives control back and ends
    /// the process with 128 + the signal's number, as the signal itself would.
    /// </summary>
    internal static class ExitHooks
    {
        const string MonoPosix = ", Mono.Posix, Version=4.0.0.0, Culture=neutral, PublicKeyToken=0738eb9f132ed756";
        static readonly int[] SignalNumbers = { 2, 15 };

        internal static void Install(bool signals)
        {
            AppDomain.CurrentDomain.ProcessExit += (sender, e) => ControlLedger.GiveBackAll();
            if (signals && !WatchUnixSignals()) Console.CancelKeyPress += (sender, e) => ControlLedger.GiveBackAll();
        }

        static bool WatchUnixSignals()
        {
            try
            {
                Type signalType = Type.GetType("Mono.Unix.UnixSignal" + MonoPosix);
                Type signum = Type.GetType("Mono.Unix.Native.Signum" + MonoPosix);
                if (signalType == null || signum == null) return false;
                Array watched = Array.CreateInstance(signalType, 2);
                watched.SetValue(Activator.CreateInstance(signalType, Enum.Parse(signum, "SIGINT")), 0);
                watched.SetValue(Activator.CreateInstance(signalType, Enum.Parse(signum, "SIGTERM")), 1);
                MethodInfo waitAny = signalType.GetMethod("WaitAny", new[] { watched.GetType() });
                if (waitAny == null) return false;
                var thread = new Thread(() => {
                    int which = (int)waitAny.Invoke(null, new object[] { watched });
                    ControlLedger.GiveBackAll();
                    Environment.Exit(128 + SignalNumbers[which]);
                });
                thread.IsBackground = true;
                thread.Name = "Vardo.Vrdx4 exit signals";
                thread.Start();
                return true;
            }
            catch (Exception e) when (e is TargetInvocationException || e is TypeLoadException || e is MissingMethodException ||
                                      e is ArgumentException || e is NotSupportedException)
            {
                return false;
            }
        }
    }
}
