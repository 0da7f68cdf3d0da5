// TraceSource calls compile only where TRACE is defined: defined here, whatever flags the build passes.
#define TRACE
using System.Diagnostics;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// The log of every library call and its result: a <see cref="TraceSource"/> named
    /// "Vardo.Vrdx4", off by default. Turn it on in the application's configuration, or in code:
    /// <c>Tracing.Source.Switch.Level = SourceLevels.Verbose; Tracing.Source.Listeners.Add(listener);</c>
    /// </summary>
    public static class Tracing
    {
        static readonly TraceSource source = CreateSource();

        static TraceSource CreateSource()
        {
            var created = new TraceSource("Vardo.Vrdx4", SourceLevels.Off);
            // Without a configuration only the listeners the application adds write anything.
            created.Listeners.Remove("Default");
            return created;
        }

        /// <summary>The trace source "Vardo.Vrdx4"; each call is a Verbose event "FUNCTION(arguments) -> result (NAME)".</summary>
        public static TraceSource Source { get { return source; } }

        internal static bool On { get { return source.Switch.ShouldTrace(TraceEventType.Verbose); } }

        internal static void Call(string call, int result)
        {
            string shown = result >= 0 ? result.ToString() : "0x" + result.ToString("X8");
            source.TraceEvent(TraceEventType.Verbose, 0, "{0} -> {1} ({2})", call, shown, ResultCodes.NameOf(result));
        }
    }
}
