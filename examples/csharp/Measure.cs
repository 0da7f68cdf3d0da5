// Finds the first unit, takes control, measures XYZ three times, reads the chosen data set's
// description and correction day, and gives control back. Build against the binding and run it against the
// simulator (see examples/run):
//   mcs -r:Vardo.Vrdx4.dll -out:Measure.exe examples/csharp/Measure.cs
//   LIBMCTRL_SIMULATE=unit LIBMCTRL_WARM_UP_MS=0 mono Measure.exe
using System;
using Vardo.Vrdx4;

static class Measure
{
    static int Main()
    {
        try
        {
            var units = Library.Find(SearchType.All);
            if (units.Count == 0)
            {
                Console.Error.WriteLine("no unit found");
                return 1;
            }
            Unit unit = units[0];
            Console.WriteLine(unit);
            using (unit.TakeControl())
            {
                foreach (Xyz xyz in unit.Readings(3, TimeSpan.FromMilliseconds(200)))
                    Console.WriteLine("X {0:F3}  Y {1:F3}  Z {2:F3} cd/m2", xyz.X, xyz.Y, xyz.Z);
                Console.WriteLine("data set \"{0}\", corrected on {1}", unit.GetDescription(), unit.GetCorrectionDay());
            }
            Console.WriteLine("control given back");
            return 0;
        }
        catch (Vrdx4Exception error)
        {
            Console.Error.WriteLine("failed: {0}", error.Message);
            return 1;
        }
    }
}
