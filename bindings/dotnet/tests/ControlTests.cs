// Control belongs to the using block that took it: a second block is refused at once, a block
// gives back only what it took, units of an earlier search refuse every call, and calls that need
// control are refused without it before anything is sent. The exit hooks give open control back
// when another process ends.
using System;
using System.Diagnostics;
using System.Threading;
using System.Threading.Tasks;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class ControlTests
    {
        [Test("monitor", "serial")]
        static void ASecondBlockIsRefusedOnAnyThread()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            using (UnitControl control = unit.TakeControl())
            {
                long before = WireLog.Settled();
                var here = Assert.Throws<ControlHeldException>(() => unit.TakeControl(), "a second block on this thread");
                Assert.Contains("Another block of this process holds control", here.Message, "message");
                Exception there = null;
                Task.Run(() => { try { unit.TakeControl(); } catch (Exception e) { there = e; } }).Wait();
                Assert.Equal(typeof(ControlHeldException), there == null ? null : there.GetType(), "a second block on another thread");
                Assert.True(there is AlreadyException, "ControlHeldException is an AlreadyException");
                Assert.Equal(before, WireLog.Settled(), "nothing sent for the refused blocks");
                Assert.True(control.IsHeld, "the first block still holds control");
                unit.SetWarmingUp(false);
            }
        }

        [Test("monitor", "serial")]
        static void ABlockOfAStaleUnitReleasesNothing()
        {
            Unit earlier = TestEnvironment.FindTheUnit();
            UnitControl control = earlier.TakeControl();
            // The new search gives control back itself; the old block then has nothing to give back.
            Unit later = TestEnvironment.FindTheUnit();
            Assert.True(!control.IsHeld, "the block of the earlier search holds nothing");
            using (later.TakeControl())
            {
                long before = WireLog.Settled();
                control.Dispose();
                Assert.Equal(before, WireLog.Settled(), "leaving the stale block sent nothing");
                later.SetWarmingUp(false);
            }
            var stale = new Action[] {
                () => earlier.GetIdentity(), () => earlier.TakeControl(), () => earlier.ForceRelease(),
                () => earlier.MeasureXyz(), () => earlier.SetWarmingUp(true),
            };
            long settled = WireLog.Settled();
            foreach (Action call in stale) Assert.Throws<StaleUnitException>(call, "a call on a unit of the earlier search");
            Assert.Equal(settled, WireLog.Settled(), "nothing sent for the stale unit");
        }

        [Test("monitor", "serial")]
        static void CallsThatNeedControlAreRefusedWithoutIt()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            var writes = new[] {
                new { What = "correction data", Call = (Action)(() => unit.SetCorrection(new CorrectionUpdate(gamma: 2.2))) },
                new { What = "calibration data", Call = (Action)(() => unit.SetCalibration(new CalibrationUpdate(targetBrightness: 100, targetTemperature: 6500, calibType: 0, values: new double[24]))) },
                new { What = "a description", Call = (Action)(() => unit.SetDescription("no control")) },
                new { What = "the data set", Call = (Action)(() => unit.SelectDataSet(DataSet.User, 0)) },
                new { What = "the arm", Call = (Action)(() => unit.OpenArm()) },
                new { What = "a zero calibration", Call = (Action)(() => unit.DoZeroCalibration()) },
                new { What = "the identity", Call = (Action)(() => unit.SetIdentity("ABCD1234", null)) },
                new { What = "a measurement", Call = (Action)(() => unit.MeasureXyz()) },
            };
            long before = WireLog.Settled();
            foreach (var w in writes)
            {
                var e = Assert.Throws<NoControlException>(w.Call, w.What + " without control");
                Assert.Contains("using (unit.TakeControl())", e.Message, w.What + ": what to do");
                Assert.Contains("ForceRelease()", e.Message, w.What + ": when another program holds it");
                Assert.Contains(unit.SerialNumber, e.Message, w.What + ": which unit");
            }
            Assert.Equal(before, WireLog.Settled(), "nothing sent without control");
        }

        static string Run(string program, string arguments, out Process process)
        {
            process = Process.Start(new ProcessStartInfo("mono", "--debug " + program + " " + arguments) {
                UseShellExecute = false, RedirectStandardOutput = true, RedirectStandardError = true,
            });
            return process.StandardOutput.ReadLine();
        }

        // Which endings of another process give its open control back (Mono 6), and its exit
        // status: what bindings/dotnet/README.md states.
        [Test("serial")]
        static void TheExitHooksGiveControlBackWhenAnotherProcessEnds()
        {
            string holder = Environment.GetEnvironmentVariable("VRDX4_TEST_HOLDER");
            if (string.IsNullOrEmpty(holder)) throw new AssertionFailed("VRDX4_TEST_HOLDER must name ControlHolder.exe");
            var endings = new[] {
                new { Ending = "SIGINT", Mode = "hold", Signal = "INT", GivenBack = true, ExitCode = 130 },
                new { Ending = "SIGTERM", Mode = "hold", Signal = "TERM", GivenBack = true, ExitCode = 143 },
                new { Ending = "return from Main", Mode = "return", Signal = (string)null, GivenBack = true, ExitCode = 0 },
                new { Ending = "Environment.Exit", Mode = "environment-exit", Signal = (string)null, GivenBack = true, ExitCode = 0 },
                new { Ending = "unhandled exception", Mode = "throw", Signal = (string)null, GivenBack = true, ExitCode = 1 },
            };
            var wrong = new System.Collections.Generic.List<string>();
            foreach (var e in endings)
            {
                // A search without the serial unit closes its port, which one process at a time may open.
                Library.Find(SearchType.Monitor);
                Process process;
                string said = Run(holder, e.Mode, out process);
                if (said == null || !said.StartsWith("held "))
                    throw new AssertionFailed(e.Ending + ": the holder did not take control: " + process.StandardError.ReadToEnd());
                if (e.Signal != null)
                    Process.Start(new ProcessStartInfo("kill", "-s " + e.Signal + " " + process.Id) { UseShellExecute = false }).WaitForExit();
                Assert.True(process.WaitForExit(20000), e.Ending + ": the holder ended");
                Assert.Equal(e.ExitCode, process.ExitCode, e.Ending + ": the holder's exit status");
                Unit unit = TestEnvironment.FindTheUnit();
                bool givenBack;
                try
                {
                    using (unit.TakeControl()) givenBack = true;
                }
                catch (NoControlException)
                {
                    givenBack = false;
                    unit.ForceRelease();
                }
                if (givenBack != e.GivenBack) wrong.Add(e.Ending + (givenBack ? ": control given back" : ": control left held"));
            }
            Assert.True(wrong.Count == 0, "endings that differ from the README:\n  " + string.Join("\n  ", wrong));
        }
    }
}
