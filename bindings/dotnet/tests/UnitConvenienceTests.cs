// What a unit shows and compares as, lookup by serial number, series of readings, and the trace
// of every library call.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class UnitConvenienceTests
    {
        [Test("monitor", "serial")]
        static void UnitsShowAndCompareAsTheirDeviceOfTheirSearch()
        {
            UnitList units = Library.Find(TestEnvironment.SearchType);
            Unit unit = units[0];
            string where = TestEnvironment.Transport == "serial" ? "on a serial port" : "on the monitor channel";
            string serial = unit.GetIdentity().SerialNumber;
            long before = WireLog.Settled();
            Assert.Equal(string.Format("Unit serial '{0}' 'Vardo Orbit Probe Mk-II' {1}, handle 0", serial, where),
                         unit.ToString(), "ToString");
            Assert.True(units.BySerial(serial) == unit, "the unit looked up by its serial number");
            var missing = Assert.Throws<KeyNotFoundException>(() => units.BySerial("NOSUCH00"), "an unknown serial number");
            Assert.Contains(serial, missing.Message, "the serial numbers the search found");
            Assert.Equal(before, WireLog.Settled(), "ToString and the lookup read nothing from the unit");

            Unit later = TestEnvironment.FindTheUnit();
            Assert.True(unit != later && !unit.Equals(later), "the same device of another search is another unit");
            Assert.Contains("of an earlier search", unit.ToString(), "ToString of a stale unit");
            var set = new HashSet<Unit> { later, unit };
            Assert.Equal(2, set.Count, "units of two searches in a set");
            Assert.True(set.Contains(later), "lookup in a set");
        }

        [Test("monitor", "serial")]
        static void ReadingsAreTakenAsTheSeriesIsEnumerated()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            Assert.Throws<ArgumentOutOfRangeException>(() => unit.Readings(-1, TimeSpan.Zero), "a negative count");
            Assert.Throws<ArgumentOutOfRangeException>(() => unit.RgbReadings(1, TimeSpan.FromSeconds(-1)), "a negative interval");
            using (unit.TakeControl())
            {
                long before = WireLog.Settled();
                IEnumerable<Xyz> series = unit.Readings(3, TimeSpan.FromMilliseconds(100));
                Assert.Equal(before, WireLog.Settled(), "nothing measured before the series is enumerated");
                var clock = Stopwatch.StartNew();
                List<Xyz> readings = series.ToList();
                Assert.Equal(3, readings.Count, "readings");
                Assert.True(clock.ElapsedMilliseconds >= 200, "two intervals between three readings: " + clock.ElapsedMilliseconds + " ms");
                Assert.True(readings.All(r => r.Y > 100 && r.Y < 140), "the patch's Y in every reading");
                Assert.True(unit.Readings(2, TimeSpan.Zero, XyzKind.Counts).All(r => r.X > 0), "XYZ counts");
                Assert.Equal(2, unit.RgbReadings(2, TimeSpan.Zero).Count(), "RGB readings");
            }
        }

        [Test("monitor")]
        static void TheTraceLogsEveryCallAndItsResult()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            Assert.Equal(SourceLevels.Off, Tracing.Source.Switch.Level, "the trace is off by default");
            var lines = new StringWriter();
            var listener = new TextWriterTraceListener(lines);
            Tracing.Source.Listeners.Add(listener);
            try
            {
                unit.GetSensorMode();
                Assert.Equal("", lines.ToString(), "nothing traced while the switch is off");
                Tracing.Source.Switch.Level = SourceLevels.Verbose;
                unit.GetSensorMode();
                NativeMethods.VRDX4_ColorSensorOpen(unit.Handle);
                NativeMethods.VRDX4_Reset(unit.Handle, 4);
                listener.Flush();
                Assert.Equal(string.Join("\n", new[] {
                        "Vardo.Vrdx4 Verbose: 0 : VRDX4_GetSensorMode(handle=0) -> 0 (VRDX4_OK)",
                        "Vardo.Vrdx4 Verbose: 0 : VRDX4_ColorSensorOpen(handle=0) -> 0x8000000E (VRDX4_ERR_NO_CONTROL)",
                        "Vardo.Vrdx4 Verbose: 0 : VRDX4_Reset(handle=0, target=4) -> 0x8000000E (VRDX4_ERR_NO_CONTROL)", "" }),
                    lines.ToString().Replace(Environment.NewLine, "\n"), "trace lines");
            }
            finally
            {
                Tracing.Source.Switch.Level = SourceLevels.Off;
                Tracing.Source.Listeners.Remove(listener);
            }
        }
    }
}
