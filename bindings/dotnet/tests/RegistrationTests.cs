// Registration of monitor devices by their monitor-control handle. run-tests presents a sensor
// unit (handle 256) and a TQ580 device (257) on the simulated monitor.
using System;

namespace Vardo.Vrdx4.Tests
{
    static class RegistrationTests
    {
        const int SensorUnitHandle = 256, Tq580Handle = 257, NoDevice = 300;

        [Test("monitor")]
        static void RegisteredDevicesAreUnitsOfTheirKind()
        {
            Assert.True(Library.IsValidMonitorDevice(SensorUnitHandle), "the sensor unit is a valid monitor device");
            Assert.True(!Library.IsValidMonitorDevice(NoDevice), "an unlisted handle is not");
            Assert.True(Library.RegisteredUnit(SensorUnitHandle) == null, "nothing registered yet");

            Unit unit = Library.Register(SensorUnitHandle);
            Assert.Equal(DeviceKind.SensorUnit, unit.Kind, "kind");
            Assert.Equal(1000, unit.Handle, "the first registered device's handle");
            Assert.Equal((int?)SensorUnitHandle, unit.MonitorDeviceHandle, "monitor handle");
            Assert.Equal("Vardo Orbit Probe Mk-II", unit.GetIdentity().ModelName, "model name of the registered unit");
            var again = Assert.Throws<AlreadyException>(() => Library.Register(SensorUnitHandle), "registering twice");
            Assert.Equal("VRDX4_ERR_ALREADY", again.CodeName, "code name");
            Assert.Equal(1000, Library.RegisteredUnit(SensorUnitHandle).Handle, "the registered unit, looked up");

            Unit tq580 = Library.Register(Tq580Handle);
            Assert.Equal(DeviceKind.Tq580, tq580.Kind, "kind of the TQ580 device");
            Assert.Equal(1001, tq580.Handle, "the second registered device's handle");
            // A TQ580 device keeps 16 characters of model name; the binding refuses more.
            var tooLong = Assert.Throws<ArgumentException>(() => tq580.SetIdentity(null, "seventeen letters"), "a 17-character TQ580 model name");
            Assert.Contains("at most 16 characters", tooLong.Message, "message");

            var unlisted = Assert.Throws<FailException>(() => Library.Register(NoDevice), "registering an unlisted handle");
            Assert.Contains("lists no sensor unit or TQ580 device with the handle 300", unlisted.Message, "message");
            Assert.True(unlisted.Message.IndexOf("connected", StringComparison.Ordinal) < 0, "the message blames the unit: " + unlisted.Message);
            // A search leaves the registered devices alone.
            TestEnvironment.FindTheUnit();
            Assert.Equal(1000, unit.Handle, "the registered unit after a search");
        }

        [Test("monitor")]
        static void ControlHeldByAnotherPartyIsRefusedUntilForced()
        {
            // The found unit and the registered one are one simulated device under two handles,
            // so each stands for another party to the other.
            Unit found = TestEnvironment.FindTheUnit();
            Unit registered = Library.RegisteredUnit(SensorUnitHandle) ?? Library.Register(SensorUnitHandle);
            using (found.TakeControl())
            {
                var refused = Assert.Throws<NoControlException>(() => registered.TakeControl(), "control held by the other party");
                Assert.Equal("VRDX4_GetControl", refused.Function, "function");
                Assert.Contains("ForceRelease()", refused.Message, "message");
                registered.ForceRelease();
                using (UnitControl taken = registered.TakeControl())
                {
                    Assert.True(taken.Pin != 0, "control after the forced release");
                    registered.SetWarmingUp(false);
                }
            }
        }
    }
}
