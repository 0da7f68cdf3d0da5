// Lists the types that an assembly takes from outside netstandard: every type it references from
// another assembly must be one that the netstandard facade forwards. Used by pack.
// Usage: mono NetStandardCheck.exe ASSEMBLY NETSTANDARD_FACADE   (status 1 when some are outside)
using System;
using System.Linq;
using Mono.Cecil;

static class NetStandardCheck
{
    static int Main(string[] args)
    {
        var forwarded = ModuleDefinition.ReadModule(args[1]).ExportedTypes.Select(t => t.FullName).ToHashSet();
        var outside = ModuleDefinition.ReadModule(args[0]).GetTypeReferences()
            .Where(t => t.DeclaringType == null && !(t.Scope is ModuleDefinition))
            .Select(t => t.FullName).Where(name => !forwarded.Contains(name)).Distinct().OrderBy(name => name).ToList();
        foreach (string name in outside) Console.WriteLine(name);
        return outside.Count == 0 ? 0 : 1;
    }
}
