# bash completion for gensuche: every option, long and short; file names
# after --csv, --per-generation, --population-csv and --lineage and after
# --summarize and --compare; the names a sweep varies, the screens --view
# takes and the values of the design's choices; nothing after the options
# that take a number.
# Needs nothing from the bash-completion package beyond being loaded.

_gensuche_dateien() {
  local vorne=$1 datei
  COMPREPLY=()
  while IFS= read -r datei; do
    COMPREPLY+=("$vorne$datei")
  done < <(compgen -f -- "$2")
}

# The values of a choice, for the option itself or after its '='.
_gensuche_werte() {
  case $1 in
    --view) echo 'classic population' ;;
    --selection) echo 'top tournament: roulette rank' ;;
    --crossover) echo 'one-point two-point uniform' ;;
    --stop) echo 'none zero stagnation:' ;;
  esac
}

_gensuche() {
  local optionen='-h --help -V --version -s --seed= -d --delay= --view= --step --csv= --population-csv= --lineage=
    -p --population= -g --generations=
    --pairs= -m --mutations= --elite= --keep-best --selection= --crossover= --mutation-rate= --stop=
    --all-seeds --seeds= -j --jobs= --per-generation= --resume --sweep= --summarize --compare'
  local groessen='population: generations: pairs: mutations: elite: selection: crossover: mutation-rate: stop:'
  local cur=${COMP_WORDS[COMP_CWORD]} prev=''
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # Where '=' breaks words (bash's default), "--csv=da" arrives as the three
  # words "--csv" "=" "da"; the reply then replaces only what follows '='.
  if [[ $cur == '=' ]]; then
    cur=''
  elif [[ $prev == '=' ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  else
    case $cur in
      --csv=* | --per-generation=* | --population-csv=* | --lineage=*)
        _gensuche_dateien "${cur%%=*}=" "${cur#*=}"
        return
        ;;
      --sweep=*)
        COMPREPLY=($(compgen -W "$groessen" -P '--sweep=' -- "${cur#--sweep=}"))
        compopt -o nospace
        return
        ;;
      --view=* | --selection=* | --crossover=* | --stop=*)
        COMPREPLY=($(compgen -W "$(_gensuche_werte "${cur%%=*}")" -P "${cur%%=*}=" -- "${cur#*=}"))
        [[ ${COMPREPLY[0]:-} == *: ]] && compopt -o nospace
        return
        ;;
      --*=*) return ;;
    esac
  fi

  case $prev in
    --csv | --per-generation | --population-csv | --lineage)
      compopt -o filenames
      _gensuche_dateien '' "$cur"
      return
      ;;
    --sweep)
      COMPREPLY=($(compgen -W "$groessen" -- "$cur"))
      compopt -o nospace
      return
      ;;
    --view | --selection | --crossover | --stop)
      COMPREPLY=($(compgen -W "$(_gensuche_werte "$prev")" -- "$cur"))
      [[ ${COMPREPLY[0]:-} == *: ]] && compopt -o nospace
      return
      ;;
    -s | --seed | -d | --delay | -j | --jobs | -p | --population | -g | --generations | --pairs | -m | --mutations | \
      --elite | --mutation-rate | --seeds)
      COMPREPLY=()
      return
      ;;
  esac

  # After --summarize or --compare every word that is no option is a census file.
  if [[ $cur != -* ]] && [[ " ${COMP_WORDS[*]} " == *' --summarize '* || " ${COMP_WORDS[*]} " == *' --compare '* ]]; then
    compopt -o filenames
    _gensuche_dateien '' "$cur"
    return
  fi

  local wort
  COMPREPLY=()
  for wort in $optionen; do
    [[ $wort == "$cur"* ]] && COMPREPLY+=("$wort")
  done
  # "--seed=" waits for its number right after the '='.
  if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
    compopt -o nospace
  fi
}
complete -F _gensuche gensuche
